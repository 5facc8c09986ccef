#include "platform/db/drivers/sqlite/dialect/OracleDecimal.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace korvu::db::sqlite {

OracleDecimal::OracleDecimal(double value) {
    if (!std::isfinite(value) || value == 0)
        return;
    negative_ = value < 0;
    // d.dddddddddddddde+XX, whatever the process's locale says.
    char buffer[40];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                       std::chars_format::scientific, 14);
    const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
    const std::size_t e = text.find('e');
    for (char c : text.substr(0, e))
        if (c >= '0' && c <= '9')
            digits_ += c;
    int exponent = 0;
    std::string_view tail = text.substr(e + 1);
    if (!tail.empty() && tail.front() == '+')
        tail.remove_prefix(1);
    std::from_chars(tail.data(), tail.data() + tail.size(), exponent);
    point_ = exponent + 1;
    Normalize();
}

void OracleDecimal::Normalize() {
    std::size_t leading = 0;
    while (leading < digits_.size() && digits_[leading] == '0')
        ++leading;
    digits_.erase(0, leading);
    point_ -= static_cast<int>(leading);
    while (!digits_.empty() && digits_.back() == '0')
        digits_.pop_back();
    if (digits_.empty()) {
        point_ = 0;
        negative_ = false;
    }
}

void OracleDecimal::Truncate(int decimals) {
    const int keep = point_ + decimals;
    if (keep <= 0) {
        digits_.clear();
    } else if (keep < static_cast<int>(digits_.size())) {
        digits_.resize(static_cast<std::size_t>(keep));
    }
    Normalize();
}

void OracleDecimal::Round(int decimals) {
    const int keep = point_ + decimals;
    if (keep >= static_cast<int>(digits_.size()))
        return;
    if (keep < 0) {
        digits_.clear();
        Normalize();
        return;
    }
    const bool up = digits_[static_cast<std::size_t>(keep)] >= '5';
    digits_.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && digits_[static_cast<std::size_t>(i)] == '9') {
            digits_[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++digits_[static_cast<std::size_t>(i)];
        } else {
            digits_.insert(digits_.begin(), '1');
            ++point_;
        }
    }
    Normalize();
}

std::string OracleDecimal::IntegerDigits() const {
    if (point_ <= 0)
        return {};
    std::string integer = digits_.substr(0, static_cast<std::size_t>(point_));
    integer.append(static_cast<std::size_t>(point_) - integer.size(), '0');
    return integer;
}

std::string OracleDecimal::FractionDigits(int count) const {
    std::string fraction;
    for (int i = 0; i < count; ++i) {
        const int index = point_ + i;
        fraction += index >= 0 && index < static_cast<int>(digits_.size())
                        ? digits_[static_cast<std::size_t>(index)]
                        : '0';
    }
    return fraction;
}

int OracleDecimal::FractionLength() const {
    const int length = static_cast<int>(digits_.size()) - point_;
    return length > 0 ? length : 0;
}

double OracleDecimal::ToDouble() const {
    if (digits_.empty())
        return 0;
    const std::string text = (negative_ ? "-0." : "0.") + digits_ + "e" + std::to_string(point_);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string OracleDecimal::ToText(char decimal) const {
    if (digits_.empty())
        return "0";
    std::string text = negative_ ? "-" : "";
    text += IntegerDigits();
    const int fraction = FractionLength();
    if (fraction > 0) {
        text += decimal;
        text += FractionDigits(fraction);
    }
    return text;
}

} // namespace korvu::db::sqlite
