/*
 * Implements the shared state's procedures once for both calculators, through templates over the
 * profile type. Tables start from defaults or are decoded from their profile file. A calculation's
 * boxes go into slot 0 of the selected profile as older slots shift down, and a chosen slot is
 * shown back in the window. Procedures that touch a window look it up through the registry and do
 * nothing without one.
 */
#include "pivot/mod_Pivot_Calc_Defs1.h"

#include "pivot/PivotCalcForm.h"
#include "platform/FormRegistry.h"
#include "services/NumberText.h"
#include "services/TextUtil.h"

namespace {

template <class P>
void initTable(std::array<P, PivotProfiles::ProfileCount>& table) {
    for (int i = 0; i < PivotProfiles::ProfileCount; ++i)
        table[i] = PivotProfiles::defaultProfile<P>(i);
}

template <class P>
bool loadTable(std::array<P, PivotProfiles::ProfileCount>& table, ProfileFile& file) {
    QByteArray bytes;
    // A failed read returns before decode, so the table keeps what it held instead of being
    // zeroed.
    if (!file.read(bytes)) return false;
    PivotProfiles::decode(bytes, table);
    return true;
}

bool validProfile(int p) {
    return p >= 0 && p < PivotProfiles::ProfileCount;
}

// Slot 2 takes slot 1, slot 1 takes slot 0, and slot 0 the numbers now shown in the boxes.
template <class P>
void storeResult(P& profile, PivotCalcForm* w) {
    // Copied oldest first: moving slot 1 into 2 before slot 0 into 1 keeps every value, while the
    // reverse order would copy slot 0 into both.
    profile.Slot[2] = profile.Slot[1];
    profile.Slot[1] = profile.Slot[0];
    const QList<QLineEdit*> boxes = w->numberBoxes();
    const auto& fields = std::remove_cvref_t<decltype(profile.Slot[0])>::Fields;
    // Stops at the shorter of fields and boxes; any remaining fields keep their old slot 0 values.
    for (size_t f = 0; f < fields.size() && f < static_cast<size_t>(boxes.size()); ++f)
        profile.Slot[0].*fields[f] =
            NumberText::readNumber(boxes[static_cast<qsizetype>(f)]->text());
}

template <class P>
QStringList listNames(const std::array<P, PivotProfiles::ProfileCount>& table) {
    QStringList names;
    // One blank-trimmed name per profile, ten in table order.
    for (const P& p : table) names << TextUtil::trimBlanks(p.Name);
    return names;
}

template <class P>
void showProfile(const P& profile, int s, PivotCalcForm* w) {
    w->lblProfileName->setText(TextUtil::trimBlanks(profile.Name));
    w->markSlot(s);
    const QList<QLineEdit*> boxes = w->numberBoxes();
    const auto& slot = profile.Slot[s];
    const auto& fields = slot.Fields;
    for (size_t f = 0; f < fields.size() && f < static_cast<size_t>(boxes.size()); ++f)
        boxes[static_cast<qsizetype>(f)]->setText(NumberText::general(slot.*fields[f]));
    // All three slot captions come from their own CPivot whatever s is; a zero CPivot, as in a
    // default profile, blanks the caption.
    for (int k = 0; k < PivotProfiles::SlotCount; ++k) {
        const double cp = profile.Slot[k].CPivot;
        w->lblInterval[k]->setText(cp != 0 ? QStringLiteral("CP ") + NumberText::general(cp)
                                           : QString());
    }
}

}  // namespace

PivotCalcForm* mod_Pivot_Calc_Defs1::standardWindow() {
    // Null when no registry is set or the loaded form is not a PivotCalcForm; callers then do
    // nothing.
    return forms ? qobject_cast<PivotCalcForm*>(forms->load(FormId::frmPPTCalc)) : nullptr;
}

PivotCalcForm* mod_Pivot_Calc_Defs1::camarillaWindow() {
    return forms ? qobject_cast<PivotCalcForm*>(forms->load(FormId::frmPPTCalc_Camarilla))
                 : nullptr;
}

void mod_Pivot_Calc_Defs1::Init_PPT_Profiles() {
    initTable(PPT_Profiles);
}
void mod_Pivot_Calc_Defs1::Init_PPT_C_Profiles() {
    initTable(PPT_C_Profiles);
}

void mod_Pivot_Calc_Defs1::Clear_PPT_Profile(int index) {
    // Out-of-range indexes are ignored; a valid one returns to its default name and zero slots.
    if (validProfile(index))
        PPT_Profiles[index] = PivotProfiles::defaultProfile<PPT_Profile_Type>(index);
}

void mod_Pivot_Calc_Defs1::Clear_PPT_C_Profile(int index) {
    if (validProfile(index))
        PPT_C_Profiles[index] = PivotProfiles::defaultProfile<PPT_C_Profile_Type>(index);
}

bool mod_Pivot_Calc_Defs1::Load_PPT_Profiles() {
    return loadTable(PPT_Profiles, pptFile);
}
bool mod_Pivot_Calc_Defs1::Load_PPT_C_Profiles() {
    return loadTable(PPT_C_Profiles, pptCFile);
}

void mod_Pivot_Calc_Defs1::Save_PPT_Profiles() {
    // The write's result is dropped; after a failed read ProfileFile blocks writes, and its
    // status() text records the outcome.
    pptFile.write(PivotProfiles::encode(PPT_Profiles));
}

void mod_Pivot_Calc_Defs1::Save_PPT_C_Profiles() {
    pptCFile.write(PivotProfiles::encode(PPT_C_Profiles));
}

void mod_Pivot_Calc_Defs1::Store_PPT_Result() {
    // Stores into the table's selected profile; an out-of-range selection stores nothing.
    if (!validProfile(PPT_Profile_Idx)) return;
    if (PivotCalcForm* w = standardWindow()) storeResult(PPT_Profiles[PPT_Profile_Idx], w);
}

void mod_Pivot_Calc_Defs1::Store_PPT_C_Result() {
    if (!validProfile(PPT_C_Profile_Idx)) return;
    if (PivotCalcForm* w = camarillaWindow()) storeResult(PPT_C_Profiles[PPT_C_Profile_Idx], w);
}

void mod_Pivot_Calc_Defs1::Fill_PPT_Profile_List() {
    if (PivotCalcForm* w = standardWindow()) w->fillProfileList(listNames(PPT_Profiles));
}

void mod_Pivot_Calc_Defs1::Fill_PPT_C_Profile_List() {
    if (PivotCalcForm* w = camarillaWindow()) w->fillProfileList(listNames(PPT_C_Profiles));
}

void mod_Pivot_Calc_Defs1::Show_PPT_Profile(int profile, int slot) {
    // Every caller passes the selected profile; its name is what the label shows.
    if (profile == OnTheFly || !validProfile(profile) || slot < 0 ||
        slot >= PivotProfiles::SlotCount)
        return;
    if (PivotCalcForm* w = standardWindow()) showProfile(PPT_Profiles[profile], slot, w);
}

void mod_Pivot_Calc_Defs1::Show_PPT_C_Profile(int profile, int slot) {
    // Same checks as the standard one: the on-the-fly choice or a bad profile or slot number shows
    // nothing.
    if (profile == OnTheFly || !validProfile(profile) || slot < 0 ||
        slot >= PivotProfiles::SlotCount)
        return;
    if (PivotCalcForm* w = camarillaWindow()) showProfile(PPT_C_Profiles[profile], slot, w);
}
