#include "atspi_reports.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <optional>
#include <utility>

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

    // AT-SPI's "object:state-changed:visible".
    void visibleChanged(QAccessibleInterface &object, bool visible) override
    {
        if (const std::optional<Bridge> bridge = Bridge::connected())
            bridge->stateChanged(pathOf(object), QStringLiteral("visible"), visible);
    }

    // AT-SPI's "window:activate" and "object:state-changed:active", as Qt's bridge sends them when
    // the window system activates a window: the window's title goes with the first.
    void windowActivated(QAccessibleInterface &window) override
    {
        const std::optional<Bridge> bridge = Bridge::connected();
        if (!bridge)
            return;
        const QString path = pathOf(window);
        bridge->send(path, QStringLiteral("org.a11y.atspi.Event.Window"),
                     QStringLiteral("Activate"), QString(), false,
                     QDBusVariant(window.text(QAccessible::Name)));
        bridge->stateChanged(path, QStringLiteral("active"), true);
    }

private:
    static QString pathOf(QAccessibleInterface &object)
    {
        return objectPath + QString::number(QAccessible::uniqueId(&object));
    }

    // Qt's bridge's connection to the accessibility bus, and the signals sent on it.
    class Bridge {
    public:
        // None while there is no bridge: then nobody listens.
        static std::optional<Bridge> connected()
        {
            static const QMetaType registered = qDBusRegisterMetaType<BusObject>();
            Q_UNUSED(registered);
            QDBusConnection bus(bridgeConnection);
            return bus.isConnected() ? std::optional<Bridge>(Bridge(bus)) : std::nullopt;
        }

        // "object:state-changed:STATE" of the object at `path`.
        void stateChanged(const QString &path, const QString &state, bool on) const
        {
            const BusObject source {bus_.baseService(), QDBusObjectPath(path)};
            send(path, QStringLiteral("org.a11y.atspi.Event.Object"),
                 QStringLiteral("StateChanged"), state, on,
                 QDBusVariant(QVariant::fromValue(source)));
        }

        // A signal in the form Qt's bridge sends its events: the kind of change, a number (the
        // state, on or off), 0, the event's data, and the application the object belongs to.
        void send(const QString &path, const QString &interface, const QString &name,
                  const QString &kind, bool on, const QDBusVariant &data) const
        {
            const BusObject application {bus_.baseService(),
                                         QDBusObjectPath(objectPath + QStringLiteral("root"))};
            QDBusMessage signal = QDBusMessage::createSignal(path, interface, name);
            signal << kind << int(on) << 0 << QVariant::fromValue(data)
                   << QVariant::fromValue(application);
            bus_.send(signal);
        }

    private:
        explicit Bridge(QDBusConnection bus) : bus_(std::move(bus)) { }
        QDBusConnection bus_;
    };
};

} // namespace

AccessibilityReports &atspiReports()
{
    static AtspiReports reports;
    return reports;
}

} // namespace toolkit
