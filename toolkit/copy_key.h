#pragma once

#include "result_watch.h"

#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace toolkit {

// The window's Copy key (Ctrl+C). It follows the window's results (result_watch.h); while one is
// on show, the key puts its text on the clipboard and tells assistive technology so through
// `tell`, in `copiedNotice` (%1 the result as heard). While none is on show it leaves the
// clipboard as it was and tells `nothingToCopyNotice`. Whatever has the focus, the key does
// nothing else.
class CopyKey {
public:
    struct Words {
        QString copiedNotice;
        QString nothingToCopyNotice;
    };

    CopyKey(QWidget &window, ResultWatch &results, Words words,
            std::function<void(const QString &)> tell);
    CopyKey(const CopyKey &) = delete;
    CopyKey &operator=(const CopyKey &) = delete;

private:
    void follow(ResultChange change, const ShownResult &result);
    void copy() const;

    Words words_;
    std::function<void(const QString &)> tell_;
    std::vector<ShownResult> current_; // the results that show, wherever they lie
};

} // namespace toolkit
