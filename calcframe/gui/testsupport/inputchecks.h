// Test helpers: checks of the input path that both calculators share, run on
// a program's test fixture (Type, ClearBeeps, Panel, Beeps) and main form
// (MenuImperial, MenuMetric).
#pragma once

#include "calcframe/gui/frame.h"
#include "calcframe/gui/testsupport/formdriver.h"
#include "platform/numtext.h"

#include <QAction>
#include <QCoreApplication>
#include <QColor>
#include <QPalette>
#include <QLineEdit>
#include <QStringList>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace cf::test {

// One kind of field, the text it holds before the paste, and what it holds
// after each refused paste.
struct PasteRow {
    const char* kind;
    std::function<void()> prepare; // shows the field
    QLineEdit* edit;
    const char* valid;
    const char* after;             // the field's text after the paste
    std::function<double()> value;
    double expected;               // the value the program keeps then
    const char* refusal = kWrongInput;
};

// Each text of BadPastes pasted over each row's valid text: reset by the
// field's rule, named in panel 1, one default beep, and nothing taken from it.
template <class Program>
void ExpectPastesRefused(Program& p, const std::vector<PasteRow>& rows)
{
    for (const PasteRow& row : rows) {
        row.prepare();
        for (const QString& bad : BadPastes()) {
            const std::string what = std::string(row.kind) + " \"" + bad.toStdString() + "\"";
            p.Type(row.edit, QString::fromLatin1(row.valid));
            p.ClearBeeps();
            Paste(row.edit, bad);
            EXPECT_EQ(row.edit->text(), QString::fromLatin1(row.after)) << what;
            EXPECT_EQ(p.Panel(1), QString::fromLatin1(row.refusal) + bad) << what;
            EXPECT_EQ(p.Beeps(), std::vector<unsigned>{0}) << what;
            EXPECT_DOUBLE_EQ(row.value(), row.expected) << what;
        }
    }
}

// A decimal field whose key filter is checked: what shows and enables it, and
// a valid text with one decimal separator.
struct KeyRow {
    std::function<void()> prepare;
    QLineEdit* edit;
    const char* valid;
};

// Each field's key filter reads the field it is bound to: the separator of
// `valid` is admitted, then a second separator and a letter are refused with
// the exclamation beep and the field keeps its text.
template <class Program>
void ExpectKeyFiltersOfTheirOwnFields(Program& p, const std::vector<KeyRow>& rows)
{
    for (const KeyRow& row : rows) {
        const std::string what = row.edit->objectName().toStdString();
        row.prepare();
        QString valid = QString::fromLatin1(row.valid);
        p.Type(row.edit, valid);
        valid.replace(QLatin1Char('.'), QChar::fromLatin1(sps::DecimalSeparator()));
        EXPECT_EQ(row.edit->text(), valid) << what;
        p.ClearBeeps();
        QTest::keyClicks(row.edit, QStringLiteral(".x"));
        EXPECT_EQ(row.edit->text(), valid) << what;
        EXPECT_EQ(p.Panel(1), QString::fromLatin1(kWrongInput) + QStringLiteral("x")) << what;
        EXPECT_EQ(p.Beeps(), (std::vector<unsigned>{kBeepExclamation, kBeepExclamation})) << what;
    }
}

inline QStringList Texts(const std::vector<QLineEdit*>& fields)
{
    QStringList t;
    for (const QLineEdit* e : fields)
        t << e->text();
    return t;
}

// Switches to imperial units and back `trips` times: in imperial units the
// values stay (and `inImperial` checks what is shown), back in metric units
// every field shows its text again.
template <class Form>
void ExpectUnitRoundTrips(Form& f, const std::vector<QLineEdit*>& fields,
                          const std::function<std::vector<double>()>& values, const std::function<void()>& inImperial,
                          int trips = 2)
{
    const QStringList metricTexts = Texts(fields);
    const std::vector<double> metricValues = values();
    for (int trip = 0; trip < trips; ++trip) {
        f.MenuImperial->trigger();
        inImperial();
        EXPECT_EQ(values(), metricValues) << trip;
        f.MenuMetric->trigger();
        EXPECT_EQ(Texts(fields), metricTexts) << trip;
        EXPECT_EQ(values(), metricValues) << trip;
    }
}

// --- what is shown is what is calculated ---------------------------------------

// The text reads `value` to four significant digits or better.
inline ::testing::AssertionResult ReadsToFourDigits(const QString& text, double value)
{
    double shown = 0;
    if (!ParseFieldValue(text, shown))
        return ::testing::AssertionFailure() << '"' << text.toStdString() << "\" is no number";
    const double step = value == 0 ? 0 : std::pow(10.0, std::floor(std::log10(std::fabs(value))) - 3);
    if (std::fabs(shown - value) <= step / 2 * (1 + 1e-9))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << '"' << text.toStdString() << "\" for " << value;
}

// A numeric field given a value with more decimals than its format: what
// shows the field, the text (metric units, '.' for the separator), the value
// the form calculates with (metric) and the metric units per imperial unit
// of the field (1 for a field without units).
struct HeldRow {
    std::function<void()> prepare;
    QLineEdit* edit;
    const char* text;
    std::function<double()> held;
    double factor = 1;
};

// Each row's text typed key by key, or pasted with the separator that is not
// the program's, and the field left: the form calculates with the value
// typed, which the field still reads exactly. In imperial units every field
// reads the value it holds to four significant digits; back in metric units
// the fields read their values exactly again and hold them unchanged.
template <class Program>
void ExpectWhatIsShownIsHeld(Program& p, const std::vector<HeldRow>& rows, bool paste)
{
    auto& f = *p.form;
    auto typedValue = [](const HeldRow& row) {
        double v = 0;
        QString text = QString::fromLatin1(row.text);
        text.replace(QLatin1Char('.'), QChar::fromLatin1(sps::DecimalSeparator()));
        EXPECT_TRUE(ParseFieldValue(text, v)) << row.text;
        return std::pair{text, v};
    };
    auto exact = [&](const char* when) {
        for (const HeldRow& row : rows) {
            const auto [text, value] = typedValue(row);
            const std::string what = row.edit->objectName().toStdString() + " " + row.text + " " + when;
            EXPECT_DOUBLE_EQ(row.held(), value) << what;
            double shown = 0;
            EXPECT_TRUE(ParseFieldValue(row.edit->text(), shown) && shown == value)
                << what << ": " << row.edit->text().toStdString();
        }
    };
    for (const HeldRow& row : rows) {
        row.prepare();
        QString text = typedValue(row).first;
        if (paste) // with the other separator, which a paste takes as well
            Paste(row.edit, text.replace(QChar::fromLatin1(sps::DecimalSeparator()),
                                         QLatin1Char(sps::DecimalSeparator() == '.' ? ',' : '.')));
        else
            p.Type(row.edit, text);
        p.Leave();
    }
    exact(paste ? "pasted" : "typed");
    f.MenuImperial->trigger();
    for (const HeldRow& row : rows) {
        const std::string what = row.edit->objectName().toStdString() + " " + row.text + " in imperial units";
        EXPECT_DOUBLE_EQ(row.held(), typedValue(row).second) << what;
        EXPECT_TRUE(ReadsToFourDigits(row.edit->text(), row.held() / row.factor)) << what;
    }
    f.MenuMetric->trigger();
    exact("back in metric units");
}

// The number a text report prints on the line that begins with `label`, the
// first word from `column` on.
inline double PrintedNumber(const std::vector<std::string>& lines, const std::string& label, size_t column)
{
    for (const std::string& line : lines)
        if (line.rfind(label, 0) == 0 && line.size() > column) {
            const QString word = QString::fromStdString(line.substr(column)).section(QLatin1Char(' '), 0, 0,
                                                                                     QString::SectionSkipEmpty);
            double v = 0;
            EXPECT_TRUE(ParseFieldValue(word, v)) << line;
            return v;
        }
    ADD_FAILURE() << "no line " << label;
    return 0;
}

// A limited field and keys that take it over its limit.
struct TrapRow {
    std::function<void()> prepare;
    QLineEdit* edit;
    std::string keys;                 // over the limit once typed
    std::string error;                // in `panel` while the text is over
    std::function<bool()> calculated; // a result is calculated from the field
    int panel = 1;
};

inline bool Red(const QLineEdit* e) { return e->palette().color(QPalette::Text) == QColor(Qt::red); }

// Keys typed one by one into each row's field: the text stays as typed, red,
// with its error, and nothing is calculated from it. The keys that correct it
// clear the error, and the text is calculated; leaving the field with its text
// over the limit clears the text.
template <class Program>
void ExpectKeystrokesTrapped(Program& p, const std::vector<TrapRow>& rows)
{
    for (const TrapRow& row : rows) {
        const std::string what = row.edit->objectName().toStdString() + " \"" + row.keys + "\"";
        const QString keys = QString::fromStdString(row.keys);
        row.prepare();
        Enter(row.edit);
        row.edit->selectAll(); // the first key replaces the text
        for (char k : row.keys)
            QTest::keyClick(row.edit, k);
        EXPECT_EQ(row.edit->text(), keys) << what;
        EXPECT_TRUE(Red(row.edit)) << what;
        EXPECT_EQ(p.Panel(row.panel), QString::fromStdString(row.error)) << what;
        EXPECT_FALSE(row.calculated()) << what;

        // Corrected key by key: the first text within the limit is calculated.
        for (size_t n = 0; n < row.keys.size() && Red(row.edit); ++n)
            QTest::keyClick(row.edit, Qt::Key_Backspace);
        EXPECT_FALSE(row.edit->text().isEmpty()) << what;
        EXPECT_FALSE(Red(row.edit)) << what;
        EXPECT_NE(p.Panel(row.panel), QString::fromStdString(row.error)) << what;
        EXPECT_TRUE(row.calculated()) << what;

        p.Type(row.edit, keys);
        p.Leave();
        QCoreApplication::processEvents(); // a field left empty takes the focus back
        EXPECT_NE(row.edit->text(), keys) << what;
        EXPECT_FALSE(Red(row.edit)) << what;
    }
}

} // namespace cf::test
