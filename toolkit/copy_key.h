#pragma once

#include "result_watch.h"

#include <QString>
#include <functional>

class QWidget;

namespace toolkit {

// The window's Copy key (Ctrl+C). It asks the window's results which one is on show
// (result_watch.h); while one is, the key puts its text on the clipboard and tells assistive
// technology so through `tell`, in `copiedNotice` (%1 the result as heard). While none is on show
// it leaves the clipboard as it was and tells `nothingToCopyNotice`. Whatever has the focus, the
// key does nothing else.
class CopyKey {
public:
    struct Words {
        QString copiedNotice;
        QString nothingToCopyNotice;
    };

    CopyKey(QWidget &window, const ResultWatch &results, Words words,
            std::function<void(const QString &)> tell);
    CopyKey(const CopyKey &) = delete;
    CopyKey &operator=(const CopyKey &) = delete;

private:
    void copy() const;

    const ResultWatch &results_;
    Words words_;
    std::function<void(const QString &)> tell_;
};

} // namespace toolkit
