#pragma once
// The pictures of the error dialog, drawn rather than loaded: its background (white, a frame
// line, since the dialog has no border, and a pale strip under the text) and its icon.

#include <QImage>

namespace korvu {

/// The dialog's background, `width` x `height`.
QImage FundoDialogoErro(int width, int height);
/// The warning icon, `width` x `height`.
QImage IconeErro(int width, int height);

} // namespace korvu
