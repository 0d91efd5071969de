#pragma once
// State of the pivot calculators: which calculator the main window's icon opens, the two profile
// tables with their files, each window's selection, and the procedures that load, save, store,
// list and show profiles. The procedures that touch a window reach it through the registry, as
// its single instance (loading it when it is not loaded yet).
#include <QString>

#include "pivot/PivotProfiles.h"

class FormRegistry;
class PivotCalcForm;

class mod_Pivot_Calc_Defs1 {
public:
    // Which calculator the main window's icon opens: 0 standard, 1 Camarilla. Not saved.
    int PPT_Calc_Type = 0;

    // "*On the fly" chosen: no profile selected.
    static constexpr int OnTheFly = 999;

    PPT_Profile_Table PPT_Profiles;
    PPT_C_Profile_Table PPT_C_Profiles;

    int PPT_Profile_Idx = 0;
    int PPT_C_Profile_Idx = 0;
    int PPT_Slot_Idx = 0;
    int PPT_C_Slot_Idx = 0;
    QString PPT_Profile_Name;
    QString PPT_C_Profile_Name;
    QString PPT_Profile_Text;
    QString PPT_C_Profile_Text;

    static constexpr const char* PPT_File_Name = "ppt_profile.dat";
    static constexpr const char* PPT_C_File_Name = "ppt_c_profile.dat";
    ProfileFile pptFile{QString::fromLatin1(PPT_File_Name),
                        PPT_Profile_Type::RecordBytes* PivotProfiles::ProfileCount};
    ProfileFile pptCFile{QString::fromLatin1(PPT_C_File_Name),
                         PPT_C_Profile_Type::RecordBytes* PivotProfiles::ProfileCount};

    // The windows' registry; without it the procedures that touch a window do nothing.
    FormRegistry* forms = nullptr;

    void Init_PPT_Profiles();
    void Init_PPT_C_Profiles();
    void Clear_PPT_Profile(int index);
    void Clear_PPT_C_Profile(int index);
    bool Load_PPT_Profiles();
    bool Load_PPT_C_Profiles();
    void Save_PPT_Profiles();
    void Save_PPT_C_Profiles();
    void Store_PPT_Result();
    void Store_PPT_C_Result();
    void Fill_PPT_Profile_List();
    void Fill_PPT_C_Profile_List();
    void Show_PPT_Profile(int profile, int slot);
    void Show_PPT_C_Profile(int profile, int slot);

private:
    PivotCalcForm* standardWindow();
    PivotCalcForm* camarillaWindow();
};
