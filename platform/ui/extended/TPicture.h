#pragma once
// Pictures of images and button glyphs.

#include <QImage>
#include <functional>
#include <string>
#include <vector>

namespace korvu::ui {

/// A bitmap picture; empty until loaded.
class TPicture {
public:
    /// Loads a picture file (PNG, JPEG, BMP ...); false when it cannot be read.
    bool LoadFromFile(const std::string& path);
    /// Loads a picture from the bytes of a file (a logo stored in the database); false when
    /// they are no picture.
    bool LoadFromData(const std::vector<unsigned char>& bytes);
    /// Takes a copy of the image.
    void Assign(const QImage& image);
    void Clear();
    bool Empty() const { return image_.isNull(); }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    const QImage& Image() const { return image_; }

    /// Called after every change.
    std::function<void()> OnChange;

private:
    void Changed();
    QImage image_;
};

} // namespace korvu::ui
