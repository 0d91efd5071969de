/*
 * Carries out each calculator's profile procedures for both profile types. A table holds every
 * profile's name and its history slots. Each slot's numbers are reached through the member-pointer
 * list Fields, and the window's numberBoxes list is matched to those fields by position.
 * Store_Result moves the history down and reads the boxes into slot 0. Show_Profile writes a
 * chosen slot back into the boxes. Procedures that need the window get it through window().
 */
#include "pivot/PivotCalcState.h"

#include "pivot/PivotCalcForm.h"
#include "platform/FormRegistry.h"
#include "services/NumberText.h"
#include "services/TextUtil.h"

namespace {

bool validProfile(int p) {
    return p >= 0 && p < PivotProfiles::ProfileCount;
}

}  // namespace

// forms is kept as a reference to the caller's pointer, so a registry set after construction is
// still seen by window().
PivotCalcState::PivotCalcState(FormRegistry* const& f, FormId w, const char* fileName,
                               int fileBytes)
    : file(QString::fromLatin1(fileName), fileBytes), forms(f), windowId(w) {}

PivotCalcForm* PivotCalcState::window() const {
    // Gives nullptr without a registry, or when the loaded form is not a PivotCalcForm.
    return forms ? qobject_cast<PivotCalcForm*>(forms->load(windowId)) : nullptr;
}

template <class P>
void PivotCalcTable<P>::Init_Profiles() {
    for (int i = 0; i < PivotProfiles::ProfileCount; ++i)
        Profiles[i] = PivotProfiles::defaultProfile<P>(i);
}

template <class P>
bool PivotCalcTable<P>::Load_Profiles() {
    QByteArray bytes;
    if (!file.read(bytes)) return false;
    PivotProfiles::decode(bytes, Profiles);
    return true;
}

template <class P>
void PivotCalcTable<P>::Save_Profiles() {
    file.write(PivotProfiles::encode(Profiles));
}

template <class P>
void PivotCalcTable<P>::Clear_Profile(int index) {
    // An index outside the table is ignored; a cleared profile gets back its default name.
    if (validProfile(index)) Profiles[index] = PivotProfiles::defaultProfile<P>(index);
}

template <class P>
void PivotCalcTable<P>::Store_Result() {
    // Nothing is stored when the selected index is outside the table.
    if (!validProfile(Profile_Idx)) return;
    PivotCalcForm* w = window();
    if (!w) return;
    P& profile = Profiles[Profile_Idx];
    // Slot 2 is filled first, so slot 1's old numbers are moved before slot 1 is overwritten.
    profile.Slot[2] = profile.Slot[1];
    profile.Slot[1] = profile.Slot[0];
    const QList<QLineEdit*> boxes = w->numberBoxes();
    const auto& fields = profile.Slot[0].Fields;
    // Only as many fields as there are both fields and boxes are copied.
    for (size_t f = 0; f < fields.size() && f < static_cast<size_t>(boxes.size()); ++f)
        profile.Slot[0].*fields[f] =
            NumberText::readNumber(boxes[static_cast<qsizetype>(f)]->text());
}

template <class P>
void PivotCalcTable<P>::Fill_Profile_List() {
    PivotCalcForm* w = window();
    if (!w) return;
    QStringList names;
    // Stored names are fixed-width, so the list shows them with the blanks trimmed.
    for (const P& p : Profiles) names << TextUtil::trimBlanks(p.Name);
    w->fillProfileList(names);
}

template <class P>
void PivotCalcTable<P>::Show_Profile(int profile, int s) {
    // Every caller passes the selected profile; its name is what the label shows.
    if (profile == OnTheFly || !validProfile(profile) || s < 0 || s >= PivotProfiles::SlotCount)
        return;
    PivotCalcForm* w = window();
    if (!w) return;
    const P& shown = Profiles[profile];
    w->lblProfileName->setText(TextUtil::trimBlanks(shown.Name));
    w->markSlot(s);
    const QList<QLineEdit*> boxes = w->numberBoxes();
    const auto& slot = shown.Slot[s];
    const auto& fields = slot.Fields;
    for (size_t f = 0; f < fields.size() && f < static_cast<size_t>(boxes.size()); ++f)
        boxes[static_cast<qsizetype>(f)]->setText(NumberText::general(slot.*fields[f]));
    // Each slot's caption shows its CPivot; a slot whose CPivot is 0 gets an empty caption.
    for (int k = 0; k < PivotProfiles::SlotCount; ++k) {
        const double cp = shown.Slot[k].CPivot;
        w->lblInterval[k]->setText(cp != 0 ? QStringLiteral("CP ") + NumberText::general(cp)
                                           : QString());
    }
}

template <class P>
QString PivotCalcTable<P>::storedName(int profile) const {
    // There is no range check: the caller must pass an index inside the table.
    return Profiles[profile].Name;
}

template <class P>
void PivotCalcTable<P>::renameSelected(const QString& text) {
    // Profile_Idx is used unchecked, so it must be a valid table index when this is called.
    Profiles[Profile_Idx].Name = TextUtil::fixedText(text, PivotProfiles::NameChars);
}

template class PivotCalcTable<PPT_Profile_Type>;
template class PivotCalcTable<PPT_C_Profile_Type>;
