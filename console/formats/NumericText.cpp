#include "formats/NumericText.h"

#include <QString>
#include <cfenv>
#include <cmath>

namespace halvista {

namespace {

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// The number at the start of the text; `finite` (when given) turns false for one past the largest
// double and for a spelt infinity or NaN, which read as no number (0).
double ScanLeadingNumber(QStringView text, bool* finite)
{
    if (finite)
        *finite = true;
    // Collect the characters of the number, blanks left out, then let the C library
    // convert them; the grammar is checked here so nothing after the number leaks in.
    QString digits;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (i < n && IsBlank(text[i]))
            ++i;
    };
    auto isDigit = [&](qsizetype at) { return at < n && text[at] >= u'0' && text[at] <= u'9'; };

    skipBlanks();
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        digits += text[i++];
    bool any = false;
    for (skipBlanks(); isDigit(i); skipBlanks()) {
        digits += text[i++];
        any = true;
    }
    if (i < n && text[i] == u'.') {
        digits += text[i++];
        for (skipBlanks(); isDigit(i); skipBlanks()) {
            digits += text[i++];
            any = true;
        }
    }
    if (!any) {
        // What the C library would read as an infinity or a NaN is no number here, but no
        // finite one either.
        const QStringView rest = text.sliced(i);
        const bool noPoint = !digits.endsWith(u'.');
        if (finite && noPoint
            && (rest.startsWith(u"inf", Qt::CaseInsensitive) || rest.startsWith(u"nan", Qt::CaseInsensitive)))
            *finite = false;
        return 0.0;
    }
    if (i < n && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
        qsizetype j = i + 1;
        QString exponent = QStringLiteral("e");
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            exponent += text[j++];
        bool expDigits = false;
        while (isDigit(j)) {
            exponent += text[j++];
            expDigits = true;
        }
        if (expDigits)
            digits += exponent;
    }
    bool ok = false;
    const double value = digits.toDouble(&ok);
    if (ok)
        return value;
    // Past the largest double the conversion gives an infinity; below the smallest, 0.
    if (finite && std::isinf(value))
        *finite = false;
    return 0.0;
}

} // namespace

double LeadingNumber(QStringView text)
{
    return ScanLeadingNumber(text, nullptr);
}

bool LeadingNumberIsFinite(QStringView text)
{
    bool finite = true;
    ScanLeadingNumber(text, &finite);
    return finite;
}

double RoundHalfEven(double value)
{
    // nearbyint follows the rounding mode, which is to-nearest-even unless someone
    // changed it; make sure of it.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(saved);
    return rounded;
}

} // namespace halvista
