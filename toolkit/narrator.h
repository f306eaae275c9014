#pragma once

#include "control.h"
#include "notification.h"
#include "result_watch.h"

#include <QString>
#include <map>
#include <vector>

class QWidget;

namespace toolkit {

// Tells assistive technology what the handlers changed, once each handler has finished, so that
// it hears a settled window rather than every step. Each result the watch reports appeared or
// changed (result_watch.h) is told in one notification, in the words the watch gives; the name
// changes inside the controls a result is told by are held back until then. Events about
// decoration are not reported at all. Other messages (`tell`) are told at once, also as a
// notification.
class Narrator final : public ControlObserver {
public:
    // Notifications come from `window`; `separator` goes between the items of a spoken list.
    Narrator(QWidget &window, QString separator, const ResultWatch &results);
    Narrator(const Narrator &) = delete;
    Narrator &operator=(const Narrator &) = delete;

    // What the window's results did in the handler that has just finished.
    void resultChanged(ResultChange change, const ShownResult &result);
    // A handler has finished, and the results it changed have been heard: reports what it
    // changed.
    void handlerFinished();

    void nameChanged(TControl &control) override;
    void tell(const QString &words) override;
    QString spokenList(const QStringList &items) const override { return items.join(separator_); }

private:
    QWidget &window_;
    QString separator_;
    const ResultWatch &results_;
    Notifier messages_;
    std::map<const TControl *, Notifier> resultNotices_; // by trigger, while the result lasts
    std::vector<ShownResult> toTell_; // appeared or changed in the handler that has just finished
    std::vector<TControl *> renamed_; // name changes not yet reported, in order
};

} // namespace toolkit
