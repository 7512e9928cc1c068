/*
 * Implements the numeric field handling both calculators share: free functions that parse, admit,
 * reformat and store field texts and settings reals, and CalcFrame, which keeps one Field record
 * per bound edit in fields_ (last accepted text, value in metric, over-limit mark, text held
 * across a unit switch). Every text change of a bound edit goes through FieldChanged, which
 * normalizes the separator, refuses text that is not admitted, then stores the value and runs the
 * form's change handler. ShowConverted writes a text while showing_ names the edit, so
 * FieldChanged only records it and runs no handler; unit switches and reformatting on exit rely on
 * this. Limit checks colour a field red and report through status bar panels 0 and 1.
 */
#include "calcframe/gui/frame.h"

#include "calcframe/gui/events.h"
#include "calcframe/gui/services.h"
#include "calcframe/gui/statusbar.h"
#include "calcframe/fieldtext.h"
#include "calcframe/sfwindow.h"
#include "platform/gui/printdialog.h"
#include "platform/gui/services.h"
#include "platform/inifile.h"
#include "platform/numtext.h"
#include "platform/gui/qtext.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QTime>
#include <string>

namespace cf {

bool ParseFieldValue(const QString& text, double& value)
{
    // Surrounding blanks are removed before ParseFieldNumber sees the text.
    return ParseFieldNumber(text.trimmed().toStdString(), value);
}

double FieldValue(const QString& text)
{
    // Text that does not parse reads as 0, so an empty field and a field holding 0 give the same
    // value here; FieldIsEmpty tells them apart.
    double v = 0;
    return ParseFieldValue(text, v) ? v : 0.0;
}

bool FieldIsEmpty(const QString& text)
{
    double v = 0;
    return !ParseFieldValue(text, v);
}

QString Fixed(double value, int decimals) { return QString::fromStdString(sps::FormatFixed(value, decimals)); }

bool AdmittedText(const QString& text, bool integer)
{
    // Admits only digits and, unless integer, one program separator; with '.' as separator,
    // "1.2.3" fails when ++separators reaches 2. In integer mode a separator falls through to the
    // refusal. Blank text is admitted.
    const QChar sep = QChar::fromLatin1(sps::DecimalSeparator());
    int separators = 0;
    for (QChar c : text.trimmed()) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            continue;
        if (!integer && c == sep && ++separators == 1)
            continue;
        return false;
    }
    return true;
}

QString WithProgramSeparator(const QString& text)
{
    // With ',' as the program's separator, "2.5" becomes "2,5"; "1.000.5" (two dots) and "2.5x"
    // (not admitted after the swap) come back unchanged.
    const QString trimmed = text.trimmed();
    const QChar sep = QChar::fromLatin1(sps::DecimalSeparator());
    for (QChar other : {QLatin1Char('.'), QLatin1Char(',')}) {
        if (other == sep || trimmed.count(other) != 1 || trimmed.contains(sep))
            continue;
        QString t = text;
        t.replace(other, sep);
        if (AdmittedText(t, false))
            return t;
    }
    return text;
}

QString SettingsNumberText(const std::string& stored)
{
    // Settings hold reals with '.', so a stored "1.50" reads back as "1,50" when ',' is the
    // program's separator.
    return WithProgramSeparator(QString::fromStdString(stored));
}

namespace {

// A real in a settings file: "%1.2f" with ".", whatever the locale.
std::string SettingsReal(double value)
{
    // FormatFixed writes the program's separator; each one becomes '.', so the file reads the same
    // under any locale.
    std::string s = sps::FormatFixed(value, 2);
    for (char& c : s)
        if (c == sps::DecimalSeparator())
            c = '.';
    return s;
}

} // namespace

QString LoadTextOnExit(const QString& text, bool metric)
{
    double v = 0;
    // A nonzero value is rewritten by ExactFieldText with 0 decimals in metric and 1 in imperial;
    // empty, unparsable or zero text becomes "0" or "0" with one decimal.
    if (ParseFieldValue(text, v) && v != 0)
        return sps::QStr(ExactFieldText(v, metric ? 0 : 1));
    return metric ? QStringLiteral("0") : Fixed(0, 1);
}

QString SfminTextOnExit(const QString& text)
{
    // Text that is no value counts as empty.
    std::string value = FieldIsEmpty(text) ? std::string() : text.trimmed().toStdString();
    return QString::fromStdString(SfminLeftText(value));
}

void FormCloseWritingSettings(QCloseEvent* ev, bool& settingsWritten, const std::function<void()>& writeSettings)
{
    // The flag is set before writing, so the menu's close and the close event write at most once,
    // and a write that throws is not retried; the event is accepted in every case.
    if (!settingsWritten) {
        settingsWritten = true;
        sps::RunGuarded(writeSettings);
    }
    ev->accept();
}

SfSettingsTexts SettingsTextsOf(const QString& sfminText, const QString& sfmaxText)
{
    // Empty Sfmin stores 1.5; SfMax keeps its value only when it parses and SfMaxReachesBound
    // accepts it against that Sfmin, else 10.0. Two empty fields store "1.50" and "10.00".
    const double sfmin = FieldIsEmpty(sfminText) ? 1.5 : FieldValue(sfminText);
    double sfmax = 10.0;
    if (!FieldIsEmpty(sfmaxText) && SfMaxReachesBound(FieldValue(sfmaxText), sfmin))
        sfmax = FieldValue(sfmaxText);
    return SfSettingsTexts{SettingsReal(sfmin), SettingsReal(sfmax)};
}

SfWindow WindowOfFields(const QLineEdit* sfmin, const QLineEdit* sfmax)
{
    SfWindow w;
    double v = 0;
    // Unparsable Sfmin means no required Sfmin (kNoRequiredSfmin); unparsable SfMax becomes 0.0.
    w.sfMin = ParseFieldValue(sfmin->text(), v) ? v : kNoRequiredSfmin;
    w.sfMax = ParseFieldValue(sfmax->text(), v) ? v : 0.0;
    return w;
}

void ShowSearchFields(bool search, const std::vector<QWidget*>& results, QWidget* text, QLineEdit* sfmin,
                      QLineEdit* sfmax)
{
    // The result labels and the three window widgets are shown alternately: the search shows the
    // window widgets and hides every result.
    for (QWidget* w : results)
        w->setVisible(!search);
    for (QWidget* w : {text, static_cast<QWidget*>(sfmin), static_cast<QWidget*>(sfmax)})
        w->setVisible(search);
}

void WriteCommonSettings(sps::TIniFile& ini, bool metric, const QString& sfminText, const QString& sfmaxText)
{
    const SfSettingsTexts sf = SettingsTextsOf(sfminText, sfmaxText);
    ini.WriteBool("Units", "Metric", metric);
    ini.WriteString("SFMinReq", "SFMinRequired", sf.sfmin);
    ini.WriteString("SFMaxReq", "SFMaxRequired", sf.sfmax);
}

// Same emptiness rule as SfminTextOnExit: text that is no value gives an empty string.
std::string SfFieldText(const QLineEdit* edit)
{
    return FieldIsEmpty(edit->text()) ? std::string() : edit->text().trimmed().toStdString();
}

void RunPrintDialog(QWidget* parent, const std::string& documentName,
                    const std::function<void(sps::TPrinter&)>& print)
{
    sps::TPrintDialogParams params;
    params.copies = 1;
    params.documentName = documentName;
    std::unique_ptr<sps::TPrinter> printer = sps::ExecutePrintDialog(parent, params);
    // print runs only when ExecutePrintDialog returns a printer.
    if (printer)
        print(*printer);
}

std::string AskTextReportPath(const std::string& title)
{
    sps::TFileDialogParams params;
    params.title = title;
    params.defaultExt = "txt";
    params.filter = "Text files (*.txt)|*.txt";
    return sps::SaveFileDialog(params);
}

std::string LongTimeText()
{
    QString timeFormat = QLocale::system().timeFormat(QLocale::LongFormat);
    // Drops the time-zone letter from the locale's long format; trimming removes the blank it
    // leaves.
    timeFormat.remove(QLatin1Char('t'));
    return QLocale::system().toString(QTime::currentTime(), timeFormat.trimmed()).toStdString();
}

CalcFrame::CalcFrame(TStatusBar* sb, std::function<bool()> metric) : sb_(sb), metric_(std::move(metric)) {}

// Admits backspace, digits and either separator key, turning a separator into the program's; with
// ',' as separator and "2,5" in the field, '.' is refused. A refused key shows kWrongInput plus
// the key in panel 1, becomes QChar(0) and beeps.
void CalcFrame::FilterNumericKey(QLineEdit* edit, QChar& key)
{
    const QChar sep = QChar::fromLatin1(sps::DecimalSeparator());
    const bool separator = key == sep || key == QLatin1Char('.') || key == QLatin1Char(',');
    bool admitted = key == QChar(8) || (key >= QLatin1Char('0') && key <= QLatin1Char('9')) || separator;
    if (admitted && separator && edit->text().contains(sep))
        admitted = false;
    if (admitted) {
        if (separator)
            key = sep;
        return;
    }
    sb_->SetPanel(1, QString::fromLatin1(kWrongInput) + key);
    key = QChar(0);
    sb_->Beep(kBeepExclamation);
}

// Records the starting text and value without running change; only later text changes reach
// FieldChanged.
void CalcFrame::BindField(QLineEdit* edit, const FieldRules& rules, std::function<void()> change)
{
    Field& f = fields_[edit];
    f.rules = rules;
    f.change = std::move(change);
    f.lastText = edit->text();
    f.hasValue = ParseFieldValue(f.lastText, f.value);
    OnChange(edit, [this, edit] { FieldChanged(edit); });
}

CalcFrame::Field* CalcFrame::Find(const QLineEdit* edit)
{
    auto it = fields_.find(edit);
    return it == fields_.end() ? nullptr : &it->second;
}

void CalcFrame::FieldChanged(QLineEdit* edit)
{
    // Only bound edits are connected to FieldChanged, so Find succeeds here.
    Field& f = *Find(edit);
    const QString text = edit->text();
    // A write by ShowConverted: its text becomes the last accepted one, but value, converted and
    // the handler stay untouched.
    if (showing_ == edit) {
        f.lastText = text;
        return;
    }
    // A number pasted with the other separator reads as typed: the key filter
    // turns either key into the program's separator.
    if (!f.rules.integer) {
        const QString normalized = WithProgramSeparator(text);
        if (normalized != text) {
            edit->setText(normalized); // runs this path again
            return;
        }
    }
    // Refused text either returns to the last accepted text without a handler (Previous) or
    // empties the field, whose change then runs normally.
    if (!AdmittedText(text, f.rules.integer)) {
        if (f.rules.reset == FieldReset::Previous)
            ShowConverted(edit, f.lastText); // as it was: the value stays
        else
            edit->setText(QString()); // runs this path again: the field is empty
        sb_->SetPanel(1, QString::fromLatin1(f.rules.refusal) + text);
        sb_->Beep(kBeepDefault);
        return;
    }
    f.lastText = text;
    // A typed change ends a unit switch's held text, so ShowInNewUnits converts from this text
    // next time.
    f.converted = false;
    double v = 0;
    f.hasValue = ParseFieldValue(text, v);
    // Values are kept in metric: with factor 2 in imperial units, "3" stores 6; a factor of 0 or
    // below stores the typed number as is.
    f.value = !f.hasValue ? 0.0 : f.rules.factor > 0 && !metric_() ? v * f.rules.factor : v;
    f.change();
}

void CalcFrame::LoadField(QLineEdit* edit, const QString& text)
{
    // setText with an unchanged text emits no textChanged, so the signal is emitted directly and
    // the change handler always runs.
    if (edit->text() == text)
        emit edit->textChanged(text);
    else
        edit->setText(text);
}

bool CalcFrame::FieldValue(const QLineEdit* edit, double& value) const
{
    auto it = fields_.find(edit);
    if (it == fields_.end() || !it->second.hasValue)
        return false;
    value = it->second.value;
    return true;
}

bool CalcFrame::HeldValue(const QLineEdit* edit, double& value) const
{
    // Only while a unit switch's text is shown; an empty field then gives 0.
    auto it = fields_.find(edit);
    if (it == fields_.end() || !it->second.converted)
        return false;
    value = it->second.hasValue ? it->second.value : 0.0;
    return true;
}

void CalcFrame::ShowConverted(QLineEdit* edit, const QString& text)
{
    // The outer showing_ is restored, so nested writes keep the outer edit silent.
    const QLineEdit* outer = showing_;
    showing_ = edit;
    edit->setText(text);
    showing_ = outer;
}

// Switching back shows the text from before the previous switch, so metric to imperial to metric
// restores the typed text exactly instead of converting twice. Unbound edits are written normally,
// running their change handlers.
void CalcFrame::ShowInNewUnits(QLineEdit* edit, const QString& text)
{
    Field* f = Find(edit);
    if (!f) {
        edit->setText(text);
        return;
    }
    const QString shown = f->converted ? f->textBefore : text;
    f->textBefore = edit->text();
    f->converted = true;
    ShowConverted(edit, shown);
}

void CalcFrame::Reformat(QLineEdit* edit, const QString& text)
{
    // While a switched text is shown the rewrite stays silent, keeping the held text; otherwise
    // the write runs the change handler.
    Field* f = Find(edit);
    if (f && f->converted)
        ShowConverted(edit, text);
    else
        edit->setText(text);
}

void CalcFrame::LoadFieldExit(QLineEdit* edit)
{
    // An over-limit text is emptied first, so the rewrite shows zero.
    LeaveOverLimit(edit);
    Reformat(edit, LoadTextOnExit(edit->text(), metric_()));
    sb_->ClearPanel(1);
}

void CalcFrame::SfminExit(QLineEdit* edit)
{
    LeaveOverLimit(edit);
    Reformat(edit, SfminTextOnExit(edit->text()));
    sb_->ClearPanel(1);
}

void CalcFrame::SfminEnter()
{
    sb_->SetPanel(0, QStringLiteral(" 1 =< Sfmin =< 5"));
    sb_->ClearPanel(1);
}

void CalcFrame::ClearPanelsEnter() { sb_->ClearPanels(); }

void CalcFrame::ShowRangeHint(const LimitedField& field)
{
    // The hint ends with the limit in the current units and decimals.
    const bool metric = metric_();
    const QString limit = metric ? Fixed(field.metricLimit, field.metricDecimals)
                                 : Fixed(field.imperialLimit, field.imperialDecimals);
    sb_->SetPanel(0, QString::fromLatin1(field.hint) + limit);
}

// Empty or zero text is accepted as 0 and clears an over-limit mark. Otherwise the value is taken
// to metric and tested against both limits: with metricLimit 100, factor 2 and imperialLimit 60,
// an imperial 55 gives 110 and is refused though under 60. A refused value becomes 0, returns
// false and beeps only on first going over.
bool CalcFrame::LimitedFieldChange(QLineEdit* edit, const LimitedField& field, double& value)
{
    double typed = 0;
    if (!ParseFieldValue(edit->text(), typed) || typed == 0) {
        value = 0;
        if (OverLimit(edit)) {
            MarkOverLimit(edit, false);
            sb_->ClearPanel(1);
        }
        return true;
    }
    sb_->ClearPanel(1);
    const bool metric = metric_();
    value = metric ? typed : typed * field.factor;
    if (value <= field.metricLimit && (metric || typed <= field.imperialLimit)) {
        MarkOverLimit(edit, false);
        return true;
    }
    value = 0;
    const bool already = OverLimit(edit);
    MarkOverLimit(edit, true, QString::fromLatin1(field.error));
    sb_->SetPanel(1, QString::fromLatin1(field.error));
    if (!already)
        sb_->Beep(kBeepDefault);
    return false;
}

void CalcFrame::ShowRed(QLineEdit* edit, bool red)
{
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Text, red ? Qt::red : Qt::black);
    edit->setPalette(pal);
}

void CalcFrame::MarkOverLimit(QLineEdit* edit, bool over, const QString& error)
{
    // Unchanged marks return early, so the palette and error change only on a transition.
    Field* f = Find(edit);
    if (!f || f->overLimit == over)
        return;
    f->overLimit = over;
    f->overLimitError = over ? error : QString();
    ShowRed(edit, over);
}

bool CalcFrame::OverLimit(const QLineEdit* edit) const
{
    auto it = fields_.find(edit);
    return it != fields_.end() && it->second.overLimit;
}

bool CalcFrame::LeaveOverLimit(QLineEdit* edit)
{
    Field* f = Find(edit);
    if (!f || !f->overLimit)
        return false;
    // The error is kept because emptying the field runs its change handler, which may clear panel
    // 1 and the mark; the panel is set again afterwards.
    const QString error = f->overLimitError;
    edit->setText(QString()); // runs the change: the field counts as empty
    MarkOverLimit(edit, false);
    if (!error.isEmpty())
        sb_->SetPanel(1, error);
    sb_->Beep(kBeepDefault);
    return true;
}

// Rewrites come first and run the change handlers; then the Sfmin mark, whose beep is dropped
// while already out of range and whose panel 1 is cleared on return to range unless the outcome
// sets it. Panels are written in the order 0, resolve, 1, and relist runs last, on the final
// texts.
void CalcFrame::ApplySfOutcome(const SfFieldOutcome& out, QLineEdit* sfmin, QLineEdit* sfmax,
                               const std::function<void()>& relist)
{
    if (out.rewriteSfmin)
        sfmin->setText(sps::QStr(*out.rewriteSfmin));
    if (out.rewriteSfMax)
        sfmax->setText(sps::QStr(*out.rewriteSfMax));
    bool beep = out.beep;
    if (out.sfminOutOfRange) {
        const bool was = OverLimit(sfmin);
        MarkOverLimit(sfmin, *out.sfminOutOfRange, QString::fromLatin1(kSfminOutOfRange));
        if (was && *out.sfminOutOfRange)
            beep = false; // it beeped when the text went out of range
        if (was && !*out.sfminOutOfRange && !out.panel1)
            sb_->ClearPanel(1);
    }
    if (out.font != SfMaxFont::Unchanged)
        ShowRed(sfmax, out.font == SfMaxFont::Red);
    if (out.panel0)
        sb_->SetPanel(0, sps::QStr(*out.panel0));
    if (out.resolves)
        sb_->Resolve(sps::QStr(*out.resolves));
    if (out.panel1)
        sb_->SetPanel(1, sps::QStr(*out.panel1));
    if (beep)
        sb_->Beep(kBeepDefault);
    if (out.relist)
        relist();
}

} // namespace cf
