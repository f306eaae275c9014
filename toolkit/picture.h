#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <memory>

class QPainter;
class QSvgRenderer;

namespace toolkit {

// A picture read from the program's resources: a vector drawing (SVG), which paints only its
// shapes, or a bitmap, whose transparent colour is the colour of its bottom-left pixel. It is
// read on first use, and what it last drew is kept for the next paint of the same size.
class TPicture {
public:
    explicit TPicture(QString resourcePath);
    ~TPicture();
    TPicture(TPicture &&) noexcept;
    TPicture &operator=(TPicture &&) noexcept;

    bool isVector() const;
    // The picture's own size: the drawing frame of a vector picture, the pixels of a bitmap.
    QSize naturalSize();

    // Draws the picture into `target` of a painter whose device has `devicePixelRatio`.
    void draw(QPainter &painter, const QRect &target, bool transparent, qreal devicePixelRatio);

private:
    void load();

    QString path_;
    std::unique_ptr<QSvgRenderer> vector_;
    QImage bitmap_;
    QPixmap drawn_; // the last rendering, reused while the size stays the same
    bool drawnTransparent_ = false;
};

} // namespace toolkit
