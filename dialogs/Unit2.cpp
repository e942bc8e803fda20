#include "dialogs/Unit2.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>

#include "base/fixed_text.h"
#include "base/full_width.h"
#include "base/saturate.h"
#include "base/text_scan.h"
#include "catalogue/value_text.h"
#include "dialogs/Unit2_layout.h"
#include "dialogs/note_lengths.h"

namespace zpxg::dialogs {

namespace {

// A line of the note list: "L" and the note's name.
using NoteLine = FixedText<7>;

// What the -10 and +10 buttons step by.
constexpr int32_t kLargeStep = 10;

// The line the calculator starts on: a quarter note, the beat.
constexpr int kQuarterNoteLine = 4;
static_assert(NoteLengthTable[kQuarterNoteLine].ticks == 48);

// Edit2's text as the last numeric dialog left it; empty at load.
FixedText<255> gLastTempoText;

// The leading integer of a typed tempo, however much white space comes
// first; no digits read as 0, and more than 32 bits hold saturate at the
// nearer limit. Full-width digits and signs count as their ASCII forms.
int32_t LeadingTempo(std::string_view typed) { return SaturateToInt32(ScanTypedInteger(typed).value); }

constexpr int32_t LongestNoteTicks() {
    int32_t longest = 0;
    for (const NoteLengthEntry& note : NoteLengthTable) longest = note.ticks > longest ? note.ticks : longest;
    return longest;
}
// The longest note's ticks times 12500, doubled, plus the largest tempo
// still fits 32 unsigned bits: the delay time needs no 64-bit division.
static_assert(uint64_t{2} * LongestNoteTicks() * 12500 + INT32_MAX <= UINT32_MAX);

// "%5.1fms" of ticks * 1250 / tempo ms, a quarter note being the beat: one
// decimal, right-aligned in at least five characters. The tenths come from
// exact integer arithmetic, rounded half up; a double carries the quotient
// closely enough that only exact ties could tell the two apart. The tempo
// is 1 or more.
FixedText<31> DelayTimeText(int32_t ticks, int32_t tempo) {
    const uint32_t scaled = static_cast<uint32_t>(ticks) * 12500;  // tenths of a millisecond, times tempo
    const uint32_t beat = static_cast<uint32_t>(tempo);
    const uint32_t tenths = (2 * scaled + beat) / (2 * beat);
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits - 2, tenths / 10).ptr;  // room for ".d"
    *end++ = '.';
    *end++ = static_cast<char>('0' + tenths % 10);
    const std::size_t n = static_cast<std::size_t>(end - digits);
    FixedText<31> text;
    for (std::size_t pad = n; pad < 5; ++pad) text.Append(" ");
    text.Append(std::string_view(digits, n));
    text.Append("ms");
    return text;
}

}  // namespace

std::string_view LastTempoText() { return gLastTempoText.view(); }

void ResetLastTempoText() { gLastTempoText.Assign(""); }

TForm2::TForm2(forms::OwnerControl& owner, const ParamDescriptor* descriptor, int32_t* value)
    : Form(owner, kUnit2Layout), Param(descriptor), ValueVar(value) {
    UpDown1.OnClick = forms::Handler::Bind<&TForm2::UpDown1Click>(this);
    Button1.OnClick = forms::Handler::Bind<&TForm2::Button1Click>(this);
    Button3.OnClick = forms::Handler::Bind<&TForm2::Button3Click>(this);
    Button4.OnClick = forms::Handler::Bind<&TForm2::Button4Click>(this);
    Button5.OnClick = forms::Handler::Bind<&TForm2::Button5Click>(this);
    Edit2.OnChange = forms::Handler::Bind<&TForm2::CalcChange>(this);
    ListBox1.OnClick = forms::Handler::Bind<&TForm2::CalcChange>(this);
    FormCreate();
}

TForm2::~TForm2() { FormDestroy(); }

void TForm2::FormCreate() {
    const char* name = Param->shortName ? Param->shortName : "";
    SetCaption(name);
    Label1.SetCaption(name);
    Label2.SetCaption(Param->unit ? Param->unit : "");

    UpDown1.SetRange(Param->minValue, Param->maxValue);
    UpDown1.SetPosition(*ValueVar);

    if (!gLastTempoText.empty()) {
        // Setting the text from code raises no change event, yet the time
        // follows the tempo shown, so the handler is called by hand; the
        // note list is still empty, so it leaves the time alone.
        Edit2.SetText(gLastTempoText.view());
        CalcChange();
    }

    RefreshValueText();

    for (const NoteLengthEntry& note : NoteLengthTable) {
        if (!note.name) break;
        NoteLine line("L");
        line.Append(note.name);
        ListBox1.AddLine(line.view());
    }
    ListBox1.SetItemIndex(kQuarterNoteLine);
    CalcChange();
}

void TForm2::RefreshValueText() { Edit1.SetText(FormatValueText(*Param, UpDown1.Position()).view()); }

void TForm2::UpDown1Click() { RefreshValueText(); }

// The steps are limited here as well as by the spin button, so that a sum
// past 16 bits cannot wrap before the spin button sees it.
void TForm2::Button3Click() {
    UpDown1.SetPosition(Clamp<int32_t>(UpDown1.Position() - kLargeStep, UpDown1.Min(), UpDown1.Max()));
    RefreshValueText();
}

void TForm2::Button4Click() {
    UpDown1.SetPosition(Clamp<int32_t>(UpDown1.Position() + kLargeStep, UpDown1.Min(), UpDown1.Max()));
    RefreshValueText();
}

void TForm2::Button1Click() { *ValueVar = UpDown1.Position(); }

void TForm2::CalcChange() {
    const int line = ListBox1.ItemIndex();
    if (line < 0) return;  // the list is not filled yet
    // The typed text counts, not UpDown2's position, so a tempo outside
    // 1..300 is used as typed; none, or none above 0, is taken as 1.
    int32_t tempo = LeadingTempo(Edit2.Text());
    if (tempo <= 0) tempo = 1;
    const int32_t ticks = NoteLengthTable[static_cast<std::size_t>(line)].ticks;
    // ticks * 60000 * 4 / 192 / tempo ms.
    Label4.SetCaption(DelayTimeText(ticks, tempo).view());
}

void TForm2::Button5Click() {
    // The time is shown with one decimal, so ten times it is its exact count
    // of tenths of a millisecond, the unit of the delay parameters.
    const int64_t tenths = ScanTenths(Label4.Caption()).value;
    UpDown1.SetPosition(static_cast<int32_t>(Clamp<int64_t>(tenths, Param->minValue, Param->maxValue)));
    RefreshValueText();
}

void TForm2::FormDestroy() { gLastTempoText.Assign(Edit2.Text()); }

}  // namespace zpxg::dialogs
