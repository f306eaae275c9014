#include "atspi_reports.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace toolkit {

namespace {

// An object on the accessibility bus as AT-SPI's signals name it: its connection and its path.
struct BusObject {
    QString service;
    QDBusObjectPath path;
};

QDBusArgument &operator<<(QDBusArgument &argument, const BusObject &object)
{
    argument.beginStructure();
    argument << object.service << object.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, BusObject &object)
{
    argument.beginStructure();
    argument >> object.service >> object.path;
    argument.endStructure();
    return argument;
}

} // namespace

} // namespace toolkit

Q_DECLARE_METATYPE(toolkit::BusObject)

namespace toolkit {

namespace {

// Qt's bridge names its connection to the accessibility bus "a11y" and its objects by their
// accessibility ids under this path. A signal about one of them must come from that connection,
// or a screen reader takes it for another program's.
const QString bridgeConnection = QStringLiteral("a11y");
const QString objectPath = QStringLiteral("/org/a11y/atspi/accessible/");

class AtspiReports final : public AccessibilityReports {
public:
    void event(QAccessibleEvent &event) override
    {
        // Qt hands events to its bridge when no update handler stands in the way.
        const QAccessible::UpdateHandler toolkit = QAccessible::installUpdateHandler(nullptr);
        QAccessible::updateAccessibility(&event);
        QAccessible::installUpdateHandler(toolkit);
    }

    // AT-SPI's "object:state-changed:visible", in the form Qt's bridge sends its own state
    // changes: the state, on or off, 0, the object, and the application it belongs to.
    void visibleChanged(QAccessibleInterface &object, bool visible) override
    {
        QDBusConnection bus(bridgeConnection);
        if (!bus.isConnected())
            return; // no bridge: nobody listens
        static const QMetaType registered = qDBusRegisterMetaType<BusObject>();
        Q_UNUSED(registered);
        const QString path = objectPath + QString::number(QAccessible::uniqueId(&object));
        const BusObject source {bus.baseService(), QDBusObjectPath(path)};
        const BusObject application {bus.baseService(),
                                     QDBusObjectPath(objectPath + QStringLiteral("root"))};
        QDBusMessage signal = QDBusMessage::createSignal(
            path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
        signal << QStringLiteral("visible") << int(visible) << 0
               << QVariant::fromValue(QDBusVariant(QVariant::fromValue(source)))
               << QVariant::fromValue(application);
        bus.send(signal);
    }
};

} // namespace

AccessibilityReports &atspiReports()
{
    static AtspiReports reports;
    return reports;
}

} // namespace toolkit
