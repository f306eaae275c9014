// Reference for start-up and memory: the program's window written as a plain Qt program usually
// is: a tab widget with the same three pages, every panel a QFrame and every text a QLabel in the
// same place, font, size and colour, the pictures as QSvgWidgets and a QLabel with the title
// bitmap, the same controls hidden at start. 43 frames and labels, 6 SVG widgets. Soon after
// start it shows what the end of a 2-digit draw shows.

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSvgWidget>
#include <QTabWidget>
#include <QTimer>
#include <initializer_list>
#include <vector>

namespace {

const QColor olive(128, 128, 0), blue(0, 0, 255), lime(0, 255, 0), teal(0, 128, 128),
    aqua(0, 255, 255), fuchsia(255, 0, 255), red(255, 0, 0), green(0, 128, 0);

QFont gothic(int pixels, const char *family = "IPAPGothic")
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    return font;
}

void fill(QWidget *widget, QColor background, QColor text = Qt::black)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QFrame *panel(QWidget *parent, QRect bounds, QColor background)
{
    auto *frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setGeometry(bounds);
    fill(frame, background);
    return frame;
}

QLabel *box(QWidget *parent, QRect bounds, QColor background, int pixels, const char *text)
{
    auto *label = new QLabel(QString::fromUtf8(text), parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(gothic(pixels));
    label->setGeometry(bounds);
    fill(label, background);
    return label;
}

QLabel *startPanel(QWidget *parent, QRect bounds, QColor background, int pixels)
{
    QLabel *label = box(parent, bounds, background, pixels, "スタート");
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return label;
}

QSvgWidget *picture(QWidget *parent, QRect bounds, const char *path, bool visible = true)
{
    auto *svg = new QSvgWidget(QString::fromLatin1(path), parent);
    svg->setGeometry(bounds);
    svg->setVisible(visible);
    return svg;
}

QLabel *winLabel(QWidget *parent, QPoint at, QColor colour)
{
    auto *label = new QLabel(QStringLiteral("大当たり"), parent);
    label->setFont(gothic(64));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->move(at);
    label->adjustSize();
    label->hide();
    return label;
}

std::vector<QLabel *> results(QWidget *parent, std::initializer_list<QPoint> places,
                              QColor background)
{
    std::vector<QLabel *> boxes;
    for (QPoint at : places)
        boxes.push_back(box(parent, QRect(at, QSize(100, 100)), background, 96, ""));
    return boxes;
}

// What the end of a 2-digit draw shows.
struct DrawEnd {
    std::vector<QLabel *> results;
    QWidget *picture = nullptr;
    QLabel *win = nullptr;
};

// The aqua ruler of the ten digits with the page's marker on it.
void ruler(QWidget *parent, const char *marker)
{
    QFrame *frame = panel(parent, QRect(16, 16, 433, 158), aqua);
    picture(frame, QRect(176, 77, 41, 52), marker);
    static constexpr const char *digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (int digit = 0; digit < 10; ++digit)
        box(frame, QRect(8 + 42 * digit, 20, 40, 50), lime, 48, digits[digit]);
}

QWidget *twoDigitPage(DrawEnd &end)
{
    auto *page = new QWidget;
    QFrame *start = panel(page, QRect(24, 224, 457, 233), QColor(240, 240, 240));
    startPanel(start, QRect(144, 176, 241, 49), fuchsia, 24);
    ruler(start, ":/dove.svg");
    QFrame *result = panel(page, QRect(24, 24, 457, 193), blue);
    end.picture = picture(result, QRect(1, 1, 455, 191), ":/sun.svg", false);
    end.win = winLabel(result, QPoint(104, 128), red);
    end.results = results(result, {{80, 32}, {256, 32}}, lime);
    return page;
}

QWidget *threeDigitPage()
{
    auto *page = new QWidget;
    QFrame *result = panel(page, QRect(24, 24, 457, 193), blue);
    picture(result, QRect(1, 1, 455, 191), ":/starburst.svg", false);
    winLabel(result, QPoint(104, 128), lime);
    results(result, {{32, 32}, {176, 32}, {320, 32}}, teal);
    QFrame *start = panel(page, QRect(24, 224, 457, 241), QColor(240, 240, 240));
    startPanel(start, QRect(144, 176, 249, 58), fuchsia, 24);
    ruler(start, ":/toddler.svg");
    return page;
}

QWidget *fourDigitPage()
{
    auto *page = new QWidget;
    QFrame *result = panel(page, QRect(24, 24, 453, 369), blue);
    picture(result, QRect(1, 1, 451, 367), ":/heart-plaque.svg");
    winLabel(result, QPoint(112, 224), Qt::black);
    results(result, {{8, 88}, {120, 88}, {232, 88}, {344, 88}}, teal);
    fill(startPanel(page, QRect(104, 400, 297, 57), aqua, 29), aqua, green);
    return page;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("plain window"));
    window.resize(800, 553);
    window.move(0, 0);
    window.setFont(gothic(12));
    fill(&window, olive);

    auto *title = new QLabel(&window);
    title->setPixmap(QPixmap(QStringLiteral(":/title.png")));
    title->setScaledContents(true);
    title->setGeometry(530, 24, 199, 105);
    picture(&window, QRect(530, 144, 201, 185), ":/child-on-bear.svg");
    auto *comment = new QLabel(QStringLiteral("これでいいかな"), &window);
    comment->setFont(gothic(29, "IPAGothic"));
    comment->move(536, 336);
    comment->hide();

    auto *pages = new QTabWidget(&window);
    pages->setGeometry(8, 0, 513, 497);
    DrawEnd end;
    pages->addTab(twoDigitPage(end), QStringLiteral("ナンバーズ3 ミニ"));
    pages->addTab(threeDigitPage(), QStringLiteral("ナンバーズ3"));
    pages->addTab(fourDigitPage(), QStringLiteral("ナンバーズ4"));

    auto *close = new QPushButton(QStringLiteral("閉じる(&C)"), &window);
    close->setGeometry(576, 416, 113, 57);
    QObject::connect(close, &QPushButton::clicked, &window, &QWidget::close);

    window.show();
    window.activateWindow();
    // Soon after the first frame, what a finished 2-digit draw shows, so that the peak memory
    // covers it as the program's does.
    QTimer::singleShot(200, &window, [&end, comment] {
        end.results[0]->setText(QStringLiteral("9"));
        end.results[1]->setText(QStringLiteral("5"));
        end.picture->show();
        end.win->show();
        comment->setText(QStringLiteral("買ってみる？"));
        comment->adjustSize();
        comment->show();
    });
    return QApplication::exec();
}
