#include "errors/ErrorPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace korvu {

namespace {

const QColor kAzul(0, 0, 128);
const QColor kFaixa(232, 236, 245);
const QColor kMoldura(120, 128, 160);
const QColor kVermelho(192, 40, 40);

} // namespace

QImage FundoDialogoErro(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // A navy band along the top, a pale strip for the button along the bottom, a frame.
    painter.fillRect(QRect(0, 0, width, 6), kAzul);
    painter.fillRect(QRect(0, height - 44, width, 44), kFaixa);
    painter.setPen(kMoldura);
    painter.drawLine(0, height - 45, width, height - 45);
    painter.drawRect(QRect(0, 0, width - 1, height - 1));
    return image;
}

QImage IconeErro(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A red warning triangle with a white exclamation mark.
    const double margin = 2;
    QPainterPath triangle;
    triangle.moveTo(width / 2.0, margin);
    triangle.lineTo(width - margin, height - margin);
    triangle.lineTo(margin, height - margin);
    triangle.closeSubpath();
    painter.fillPath(triangle, kVermelho);
    const double bar = width / 9.0;
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(width / 2.0 - bar / 2, height * 0.32, bar, height * 0.36),
                            bar / 2, bar / 2);
    painter.drawEllipse(QRectF(width / 2.0 - bar * 0.6, height * 0.74, bar * 1.2, bar * 1.2));
    return image;
}

} // namespace korvu
