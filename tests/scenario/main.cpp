// The scenario runner: runs scenario files against the real window on virtual time.
// Usage: porumika-scenario FILE...; exits 0 only if every file passes.

#include "runner.h"

#include <QApplication>
#include <fstream>
#include <iostream>
#include <sstream>

// Runs every scenario file named on the command line and prints PASS or FAIL for each on standard
// output, flushing after each file. The offscreen platform is set before QApplication is built,
// unless the environment already chose one. With no file named it exits with 2. An unreadable file
// fails and the rest still run. The exit code is 0 only when every file ran with no mismatches,
// otherwise 1.
int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 2) {
        std::cerr << "usage: porumika-scenario FILE...\n";
        return 2;
    }
    int failedFiles = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string file = argv[i];
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::cout << "FAIL " << file << ": cannot be read\n";
            ++failedFiles;
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        const int mismatches = scenario::run(scenario::parse(text.str()), file, std::cout);
        if (mismatches == 0) {
            std::cout << "PASS " << file << '\n';
        } else {
            std::cout << "FAIL " << file << ": " << mismatches << " mismatches\n";
            ++failedFiles;
        }
        std::cout.flush();
    }
    return failedFiles == 0 ? 0 : 1;
}
