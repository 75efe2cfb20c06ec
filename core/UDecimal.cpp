#include "core/UDecimal.h"

#include "core/LString.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kParsedDigitsMax = 35;

// x * 10^power. Powers of ten up to 10^22 are exact doubles, so the common
// cases round once, and 0.1 reads back as 0.1. Beyond them the product is
// formed in extended precision, whose range holds every power the digits of
// subnormal and huge values need.
double ScaleByPowerOfTen(double x, int power)
{
    static constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr int kLargestExact = 22;
    if (power >= 0 && power <= kLargestExact)
        return x * kExactPowers[power];
    if (power < 0 && power >= -kLargestExact)
        return x / kExactPowers[-power];
    return double(static_cast<long double>(x) * std::pow(10.0L, power));
}

void SetSingleDigit(DecimalRecord& record, UInt8 digit)
{
    record.digits[0] = 1;
    record.digits[1] = digit;
}

// The count low digits of the whole number t, most significant first.
void StoreDigits(DecimalRecord& record, double t, int count)
{
    record.digits[0] = UInt8(count);
    for (int i = count - 1; i >= 0; --i) {
        record.digits[1 + i] = UInt8('0' + int(std::fmod(t, 10.0)));
        t = std::floor(t / 10.0);
    }
}

SInt16 ClampToInt16(int value)
{
    return SInt16(std::clamp(value, -32768, 32767));
}

// Builds a Pascal string that never grows beyond 255 characters.
class TextWriter {
public:
    explicit TextWriter(StringPtr out) : fOut(out) { fOut[0] = 0; }
    void Put(char c)
    {
        if (fOut[0] < 255)
            fOut[++fOut[0]] = UInt8(c);
    }
    void Put(const char* text)
    {
        while (*text != 0)
            Put(*text++);
    }

private:
    StringPtr fOut;
};

// The record's digits without leading zeros, so that a record such as a
// parsed "012" reads as the 12 it stands for; all zeros read as the single
// digit "0", which every style writes as a zero value.
struct NormalDigits {
    const UInt8* digits;
    int length;
    bool isZero;
};

NormalDigits NormaliseDigits(const DecimalRecord& record)
{
    int length = std::min<int>(record.digits[0], kDecimalDigitsMax);
    const UInt8* digits = record.digits + 1;
    while (length > 0 && digits[0] == '0') {
        ++digits;
        --length;
    }
    if (length == 0)
        return {reinterpret_cast<const UInt8*>("0"), 1, true};
    return {digits, length, false};
}

// Hands out the record's digits in order, then zeros.
class DigitSource {
public:
    explicit DigitSource(const NormalDigits& digits) : fDigits(digits) {}
    char Next() { return fNext < fDigits.length ? char(fDigits.digits[fNext++]) : '0'; }

private:
    NormalDigits fDigits;
    int fNext = 0;
};

bool WriteSpecialValue(TextWriter& text, const NormalDigits& digits)
{
    if (digits.digits[0] == 'N') {
        text.Put("NAN");
        return true;
    }
    if (digits.digits[0] == 'I') {
        text.Put("INF");
        return true;
    }
    return false;
}

void FormatFixed(SInt16 digitCount, const DecimalRecord& record, TextWriter& text)
{
    NormalDigits digits = NormaliseDigits(record);
    int p = (digits.isZero ? 0 : record.exponent) + digits.length;
    int length = record.sign + std::max(p, 1) + (digitCount > 0 ? digitCount + 1 : 0);
    if (length > kFixedTextMax) {
        text.Put('?');
        return;
    }
    if (record.sign == 1)
        text.Put('-');
    if (WriteSpecialValue(text, digits))
        return;
    DigitSource source(digits);
    if (p <= 0)
        text.Put('0');
    for (int i = 0; i < p; ++i)
        text.Put(source.Next());
    if (digitCount <= 0)
        return;
    text.Put('.');
    for (int position = p; position < p + digitCount; ++position)
        text.Put(position < 0 ? '0' : source.Next());
}

void PutUnsigned(TextWriter& text, int value)
{
    char buffer[12];
    int count = 0;
    do {
        buffer[count++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (count > 0)
        text.Put(buffer[--count]);
}

void FormatExponent(SInt16 digitCount, const DecimalRecord& record, TextWriter& text)
{
    if (digitCount > kExponentDigitsMax) {
        text.Put('?');
        return;
    }
    text.Put(record.sign == 1 ? '-' : ' ');
    NormalDigits digits = NormaliseDigits(record);
    if (WriteSpecialValue(text, digits))
        return;
    int p = (digits.isZero ? 0 : record.exponent) + digits.length;
    DigitSource source(digits);
    text.Put(source.Next());
    if (digitCount > 1)
        text.Put('.');
    for (int i = 1; i < digitCount; ++i)
        text.Put(source.Next());
    text.Put('e');
    text.Put(p > 0 ? '+' : '-');
    PutUnsigned(text, p > 0 ? p - 1 : 1 - p);
}

// True when the C text ends before index.
bool EndsBefore(const char* text, SInt16 index)
{
    if (text == nullptr || index < 0)
        return true;
    return std::memchr(text, 0, size_t(index)) != nullptr;
}

} // namespace

DecimalRecord DoubleToDecimal(double x, const DecimalFormat& format)
{
    DecimalRecord record;
    std::memset(record.digits + 1, '0', kDecimalDigitsMax);
    if (std::isnan(x)) {
        SetSingleDigit(record, 'N');
        return record;
    }
    if (x < 0) {
        record.sign = 1;
        x = -x;
    }
    if (std::isinf(x)) {
        SetSingleDigit(record, 'I');
        return record;
    }
    const bool fixed = format.style == decimalStyle_Fixed;
    const int count = format.digitCount;
    const int b = x != 0 ? int(std::floor(std::log10(x))) + 1 : 1;
    // A fixed-style number with more whole digits than a record holds keeps
    // its leading digits and a positive exponent, as exponent style does;
    // keeping the trailing ones would give a different number.
    const bool fixedFits = fixed && count + b <= kDecimalDigitsMax;
    int n = std::clamp(fixedFits ? count + b : fixed ? kDecimalDigitsMax : count, 1,
                       int(kDecimalDigitsMax));
    int e = fixedFits ? -count : b - n;
    double t = std::floor(ScaleByPowerOfTen(x, -e) + 0.5);
    if (t == 0) {
        SetSingleDigit(record, '0');
        record.exponent = ClampToInt16(e);
        return record;
    }
    // Whole digits after rounding: a carry (9.996 to 10.00) adds one.
    const int a = int(std::floor(std::log10(t))) + 1 + e;
    if (fixedFits && a != b && count + a <= kDecimalDigitsMax) {
        n = std::clamp(count + a, 1, int(kDecimalDigitsMax));
    } else if (a > b) {
        ++e;
        t = std::floor(t / 10.0);
    }
    record.exponent = ClampToInt16(e);
    StoreDigits(record, t, n);
    return record;
}

double DecimalToDouble(const DecimalRecord& record)
{
    int length = std::min<int>(record.digits[0], kDecimalDigitsMax);
    double result;
    if (length > 0 && record.digits[1] == 'N') {
        result = std::nan("");
    } else if (length > 0 && record.digits[1] == 'I') {
        result = INFINITY;
    } else {
        double sum = 0;
        for (int i = 1; i <= length; ++i)
            sum = sum * 10 + (record.digits[i] - '0');
        result = ScaleByPowerOfTen(sum, record.exponent);
    }
    return record.sign == 1 ? -result : result;
}

void FormatDecimalText(const DecimalFormat& format, const DecimalRecord& record, Str255 outText)
{
    TextWriter text(outText);
    if (format.style == decimalStyle_Fixed)
        FormatFixed(format.digitCount, record, text);
    else
        FormatExponent(format.digitCount, record, text);
}

bool ParseDecimalText(const char* text, SInt16& ioIndex, DecimalRecord& outRecord)
{
    if (EndsBefore(text, ioIndex))
        return false;
    const UInt8* s = reinterpret_cast<const UInt8*>(text) + ioIndex;
    int used = 0, count = 0, exponent = 0;
    bool pointSeen = false;
    outRecord.sign = 0;
    if (s[0] == '-') {
        outRecord.sign = 1;
        used = 1;
    }
    while (count < kParsedDigitsMax) {
        UInt8 c = s[used];
        if (c >= '0' && c <= '9') {
            outRecord.digits[1 + count++] = c;
            if (pointSeen)
                --exponent;
        } else if (c == '.' && !pointSeen) {
            pointSeen = true;
        } else {
            break;
        }
        ++used;
    }
    bool valid;
    if (count < kParsedDigitsMax) {
        valid = count > 0 && !IsPrintableAscii(s[used]);
    } else {
        // The record is full: a whole number keeps its size through the
        // exponent; a fraction just loses its further digits.
        for (; !pointSeen && s[used] >= '0' && s[used] <= '9'; ++used)
            exponent = std::min(exponent + 1, 32767);
        valid = true;
    }
    outRecord.digits[0] = UInt8(count);
    outRecord.exponent = SInt16(exponent);
    ioIndex = ClampToInt16(ioIndex + used);
    return valid;
}

bool ScanDecimal(const char* text, SInt16& ioIndex, DecimalRecord& outRecord)
{
    if (EndsBefore(text, ioIndex))
        return false;
    LString255 trimmed(text + ioIndex);
    SInt16 leading = TrimLeadingBlanks(trimmed);
    TrimTrailingBlanks(trimmed);
    char copy[256];
    std::memcpy(copy, trimmed.ConstTextPtr(), trimmed.Length());
    copy[trimmed.Length()] = 0;
    SInt16 used = 0;
    bool valid = ParseDecimalText(copy, used, outRecord);
    // The index counts the leading blanks too, so that it stays an index
    // into the caller's text.
    ioIndex = ClampToInt16(ioIndex + leading + used);
    return valid;
}

void MakeDecimal(const DecimalFormat& format, double value, DecimalRecord& outRecord)
{
    outRecord = DoubleToDecimal(value, format);
}

double DecimalValue(const DecimalRecord& record)
{
    return DecimalToDouble(record);
}

void DecimalToCString(const DecimalFormat& format, const DecimalRecord& record, char* outText)
{
    Str255 text;
    FormatDecimalText(format, record, text);
    std::memcpy(outText, text + 1, text[0]);
    outText[text[0]] = 0;
}
