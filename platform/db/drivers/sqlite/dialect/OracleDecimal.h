#pragma once
// A double read as the decimal number the database means (15 significant digits), so that
// rounding, truncation and text forms follow decimal rules: ROUND(2.675, 2) is 2.68.

#include <string>

namespace korvu::db::sqlite {

class OracleDecimal {
public:
    /// The decimal number nearest `value` with at most 15 significant digits.
    explicit OracleDecimal(double value);

    /// Rounds half away from zero to `decimals` places (negative: to tens, hundreds, ...).
    void Round(int decimals);
    /// Drops the digits beyond `decimals` places.
    void Truncate(int decimals);

    bool IsNegative() const { return negative_ && !IsZero(); }
    bool IsZero() const { return digits_.empty(); }
    /// The digits before the decimal point ("" for a value below 1).
    std::string IntegerDigits() const;
    /// The first `count` digits after the decimal point, zero-filled.
    std::string FractionDigits(int count) const;
    /// Number of significant digits after the decimal point.
    int FractionLength() const;
    double ToDouble() const;

    /// The number as the database writes it without a mask: no exponent, no leading zero
    /// before the decimal separator (0.5 -> ".5", -2.25 -> "-2.25" with `decimal`).
    std::string ToText(char decimal) const;

private:
    bool negative_ = false;
    std::string digits_; // significant digits, no leading or trailing zeros
    int point_ = 0;      // digits before the decimal point (may be <= 0 or > digits_.size())
    void Normalize();
};

} // namespace korvu::db::sqlite
