// Reference for idle CPU: a bare window of the program's size moving one small child on a precise
// timer per interval given, repainting at once after each step, as the program's idle animations
// do. The bench gives it the intervals of the program's idle timers.
// Usage: bench-timer-window INTERVAL_MS...

#include <QApplication>
#include <QTimerEvent>
#include <QWidget>
#include <cstdio>
#include <vector>

namespace {

constexpr int step = 20;

class TimerWindow final : public QWidget {
public:
    explicit TimerWindow(const std::vector<int> &intervals)
    {
        setWindowTitle(QStringLiteral("timer window"));
        resize(800, 553);
        move(0, 0);
        for (std::size_t i = 0; i < intervals.size(); ++i) {
            auto *child = new QWidget(this); // in four rows, which further ones share
            child->setGeometry(400, 40 + 120 * static_cast<int>(i % 4), 41, 52);
            child->setAutoFillBackground(true);
            child->setPalette(QColor(Qt::red));
            movers_.push_back({startTimer(intervals[i], Qt::PreciseTimer), child});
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
    std::vector<Mover> movers_;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    std::vector<int> intervals;
    for (const QString &argument : QApplication::arguments().mid(1)) {
        bool number = false;
        const int interval = argument.toInt(&number);
        if (!number || interval <= 0) {
            std::fputs("usage: bench-timer-window INTERVAL_MS...\n", stderr);
            return 2;
        }
        intervals.push_back(interval);
    }
    TimerWindow window(intervals);
    window.show();
    window.activateWindow();
    return QApplication::exec();
}
