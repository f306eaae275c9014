// Reference for start-up: a bare Qt window with the program's client size and place, shown and
// activated as the program shows its own.

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.resize(800, 553);
    window.move(0, 0);
    window.show();
    window.activateWindow();
    return QApplication::exec();
}
