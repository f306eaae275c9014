// Reference for idle CPU: a bare window of the program's size moving three small children on
// precise timers of 1000, 1000 and 100 ms, repainting at once after each step, as the program's
// idle animations do.

#include <QApplication>
#include <QTimerEvent>
#include <QWidget>
#include <array>

namespace {

constexpr std::array intervals {1000, 1000, 100};
constexpr int step = 20;

class TimerWindow final : public QWidget {
public:
    TimerWindow()
    {
        setWindowTitle(QStringLiteral("timer window"));
        resize(800, 553);
        move(0, 0);
        for (std::size_t i = 0; i < intervals.size(); ++i) {
            auto *child = new QWidget(this);
            child->setGeometry(400, 40 + 120 * static_cast<int>(i), 41, 52);
            child->setAutoFillBackground(true);
            child->setPalette(QColor(Qt::red));
            movers_[i] = {startTimer(intervals[i], Qt::PreciseTimer), child};
        }
    }

protected:
    void timerEvent(QTimerEvent *event) override
    {
        for (const Mover &mover : movers_) {
            if (mover.timer != event->timerId())
                continue;
            const QRect before = mover.child->geometry();
            mover.child->move(before.left() > step ? before.left() - step : 400, before.top());
            repaint(before | mover.child->geometry());
        }
    }

private:
    struct Mover {
        int timer = 0;
        QWidget *child = nullptr;
    };
    std::array<Mover, intervals.size()> movers_ {};
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    TimerWindow window;
    window.show();
    window.activateWindow();
    return QApplication::exec();
}
