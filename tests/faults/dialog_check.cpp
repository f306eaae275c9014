// Helper of the error box test, run on the X display under test:
//   dialog_check WINDOW TITLE TEXT
// renders the toolkit's error box for TEXT titled TITLE (QMessageBox, error icon, OK) on the same
// display, and compares its icon and its text, pixel for pixel, with those of the X window WINDOW.
// Prints what differs, and "ok X Y", where the OK button lies in the window. Exits 0 on a match.
// As a check that the comparison sees the icon, the same box with a warning icon must not match.

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

namespace {

int differingPixels(const QImage &a, const QImage &b, const QRect &area)
{
    int differing = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                ++differing;
        }
    }
    return differing;
}

// The box as the toolkit shows it, laid out and painted but not on the screen.
QImage rendered(QMessageBox &box)
{
    box.setAttribute(Qt::WA_DontShowOnScreen);
    box.show();
    QApplication::processEvents();
    return box.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRect partNamed(QMessageBox &box, const char *name)
{
    const QWidget *part = box.findChild<QWidget *>(QLatin1String(name));
    return part ? part->geometry() : QRect();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: dialog_check WINDOW TITLE TEXT\n");
        return 2;
    }
    const QString title = QString::fromUtf8(argv[2]);
    const QString text = QString::fromUtf8(argv[3]);
    const QImage screen = QGuiApplication::primaryScreen()
                              ->grabWindow(std::strtoul(argv[1], nullptr, 0))
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);

    QMessageBox expected(QMessageBox::Critical, title, text, QMessageBox::Ok);
    const QImage picture = rendered(expected);
    QMessageBox warning(QMessageBox::Warning, title, text, QMessageBox::Ok);
    const QImage warningPicture = rendered(warning);
    if (screen.size() != picture.size() || warningPicture.size() != picture.size()) {
        std::printf("the window is %dx%d, the error box %dx%d\n", screen.width(), screen.height(),
                    picture.width(), picture.height());
        return 1;
    }
    const QRect icon = partNamed(expected, "qt_msgboxex_icon_label");
    const QRect message = partNamed(expected, "qt_msgbox_label");
    const int iconDiffers = differingPixels(screen, picture, icon);
    const int messageDiffers = differingPixels(screen, picture, message);
    const int warningDiffers = differingPixels(screen, warningPicture, icon);
    std::printf("icon: %d pixels differ (%d from a warning icon); text: %d pixels differ\n",
                iconDiffers, warningDiffers, messageDiffers);
    const QPushButton *ok = qobject_cast<QPushButton *>(expected.button(QMessageBox::Ok));
    const QPoint okCentre = ok->mapTo(&expected, ok->rect().center());
    std::printf("ok %d %d\n", okCentre.x(), okCentre.y());
    const bool iconSeen = !icon.isEmpty() && warningDiffers > icon.width() * icon.height() / 10;
    return iconSeen && iconDiffers == 0 && messageDiffers == 0 && !message.isEmpty() ? 0 : 1;
}
