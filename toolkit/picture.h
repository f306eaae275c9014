#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <memory>

class QPainter;
class QSvgRenderer;

namespace toolkit {

// A bitmap from the program's resources, read by the format its name gives.
QImage readBitmap(const QString &resourcePath);

// A picture read from the program's resources: a vector drawing (SVG), which paints only its
// shapes, or a bitmap, whose transparent colour is the colour of its bottom-left pixel. It is
// read on first use, and what it last drew is kept for the next paint of the same size; of a
// bitmap only that rendering is kept, since it is read again only when the size changes.
class TPicture {
public:
    explicit TPicture(QString resourcePath);
    ~TPicture();
    TPicture(TPicture &&) noexcept;
    TPicture &operator=(TPicture &&) noexcept;

    bool isVector() const;
    // The picture's own size: the drawing frame of a vector picture, the pixels of a bitmap.
    QSize naturalSize();

    // The whole picture scaled to `pixels`, optionally without a bitmap's transparent colour.
    QImage image(QSize pixels, bool transparent = false);
    // Draws the picture into `target` of a painter whose device has `devicePixelRatio`.
    void draw(QPainter &painter, const QRect &target, bool transparent, qreal devicePixelRatio);

private:
    // Reads what every use needs: a vector picture's drawing, a bitmap's size.
    void open();

    QString path_;
    std::unique_ptr<QSvgRenderer> vector_;
    QSize naturalSize_;
    QPixmap drawn_; // the last rendering, reused while the size stays the same
    bool drawnTransparent_ = false;
};

} // namespace toolkit
