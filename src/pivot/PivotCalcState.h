#pragma once
// One calculator's part of the pivot module: its profile table and file, the selection of its
// window, and the procedures that load, save, store, list and show its profiles. The window
// works on this state directly; the procedures that touch the window reach it through the
// registry, as its single instance (loading it when it is not loaded yet).
#include <QString>
#include <array>

#include "pivot/PivotProfiles.h"
#include "platform/Form.h"

class FormRegistry;
class PivotCalcForm;

class PivotCalcState {
public:
    // "*On the fly" chosen: no profile selected.
    static constexpr int OnTheFly = 999;

    int Profile_Idx = 0;
    int Slot_Idx = 0;
    QString Profile_Name;  // the selected profile's name when it was chosen
    QString Profile_Text;  // the list's text as the member edits it
    ProfileFile file;

    virtual ~PivotCalcState() = default;
    PivotCalcState(const PivotCalcState&) = delete;
    PivotCalcState& operator=(const PivotCalcState&) = delete;

    virtual void Init_Profiles() = 0;
    virtual bool Load_Profiles() = 0;
    virtual void Save_Profiles() = 0;
    virtual void Clear_Profile(int index) = 0;
    // Slot 2 takes slot 1, slot 1 takes slot 0, and slot 0 the numbers the window's boxes show.
    virtual void Store_Result() = 0;
    virtual void Fill_Profile_List() = 0;
    virtual void Show_Profile(int profile, int slot) = 0;
    // The stored name of a profile, as the file holds it (fixed 32 characters).
    virtual QString storedName(int profile) const = 0;
    // The selected profile's name = text, cut or blank-padded to 32 characters.
    virtual void renameSelected(const QString& text) = 0;

protected:
    PivotCalcState(FormRegistry* const& forms, FormId window, const char* fileName, int fileBytes);
    // The calculator's window; nullptr without a registry.
    PivotCalcForm* window() const;

private:
    FormRegistry* const& forms;
    FormId windowId;
};

// The state of a calculator whose profiles are of type P.
template <class P>
class PivotCalcTable final : public PivotCalcState {
public:
    PivotCalcTable(FormRegistry* const& forms, FormId window, const char* fileName)
        : PivotCalcState(forms, window, fileName, P::RecordBytes * PivotProfiles::ProfileCount) {}

    std::array<P, PivotProfiles::ProfileCount> Profiles;

    void Init_Profiles() override;
    bool Load_Profiles() override;
    void Save_Profiles() override;
    void Clear_Profile(int index) override;
    void Store_Result() override;
    void Fill_Profile_List() override;
    void Show_Profile(int profile, int slot) override;
    QString storedName(int profile) const override;
    void renameSelected(const QString& text) override;
};

extern template class PivotCalcTable<PPT_Profile_Type>;
extern template class PivotCalcTable<PPT_C_Profile_Type>;
