#include "platform/ui/extended/TPicture.h"

namespace korvu::ui {

bool TPicture::LoadFromFile(const std::string& path) {
    QImage image;
    if (!image.load(QString::fromStdString(path)))
        return false;
    image_ = image;
    Changed();
    return true;
}

bool TPicture::LoadFromData(const std::vector<unsigned char>& bytes) {
    QImage image;
    if (!image.loadFromData(bytes.data(), static_cast<int>(bytes.size())))
        return false;
    image_ = image;
    Changed();
    return true;
}

void TPicture::Assign(const QImage& image) {
    image_ = image;
    Changed();
}

void TPicture::Clear() {
    image_ = QImage();
    Changed();
}

void TPicture::Changed() {
    if (OnChange)
        OnChange();
}

} // namespace korvu::ui
