#pragma once
// State of the pivot calculators: which calculator the main window's icon opens, and each
// calculator's state (profile table and file, its window's selection, its procedures) under the
// module's names.
#include <QString>

#include "pivot/PivotCalcState.h"

class FormRegistry;

class mod_Pivot_Calc_Defs1 {
public:
    mod_Pivot_Calc_Defs1() = default;
    // The names below refer into this instance's own state.
    mod_Pivot_Calc_Defs1(const mod_Pivot_Calc_Defs1&) = delete;
    mod_Pivot_Calc_Defs1& operator=(const mod_Pivot_Calc_Defs1&) = delete;

    // Which calculator the main window's icon opens: 0 standard, 1 Camarilla. Not saved.
    int PPT_Calc_Type = 0;

    static constexpr const char* PPT_File_Name = "ppt_profile.dat";
    static constexpr const char* PPT_C_File_Name = "ppt_c_profile.dat";

    // The windows' registry; without it the procedures that touch a window do nothing.
    FormRegistry* forms = nullptr;

    // Each calculator's state; its window is bound to it.
    PivotCalcTable<PPT_Profile_Type> ppt{forms, FormId::frmPPTCalc, PPT_File_Name};
    PivotCalcTable<PPT_C_Profile_Type> pptC{forms, FormId::frmPPTCalc_Camarilla, PPT_C_File_Name};

    PPT_Profile_Table& PPT_Profiles = ppt.Profiles;
    PPT_C_Profile_Table& PPT_C_Profiles = pptC.Profiles;
    int& PPT_Profile_Idx = ppt.Profile_Idx;
    int& PPT_C_Profile_Idx = pptC.Profile_Idx;
    int& PPT_Slot_Idx = ppt.Slot_Idx;
    int& PPT_C_Slot_Idx = pptC.Slot_Idx;
    QString& PPT_Profile_Name = ppt.Profile_Name;
    QString& PPT_C_Profile_Name = pptC.Profile_Name;
    QString& PPT_Profile_Text = ppt.Profile_Text;
    QString& PPT_C_Profile_Text = pptC.Profile_Text;

    void Init_PPT_Profiles() { ppt.Init_Profiles(); }
    void Init_PPT_C_Profiles() { pptC.Init_Profiles(); }
    void Clear_PPT_Profile(int index) { ppt.Clear_Profile(index); }
    void Clear_PPT_C_Profile(int index) { pptC.Clear_Profile(index); }
    bool Load_PPT_Profiles() { return ppt.Load_Profiles(); }
    bool Load_PPT_C_Profiles() { return pptC.Load_Profiles(); }
    void Save_PPT_Profiles() { ppt.Save_Profiles(); }
    void Save_PPT_C_Profiles() { pptC.Save_Profiles(); }
    void Store_PPT_Result() { ppt.Store_Result(); }
    void Store_PPT_C_Result() { pptC.Store_Result(); }
    void Fill_PPT_Profile_List() { ppt.Fill_Profile_List(); }
    void Fill_PPT_C_Profile_List() { pptC.Fill_Profile_List(); }
    void Show_PPT_Profile(int profile, int slot) { ppt.Show_Profile(profile, slot); }
    void Show_PPT_C_Profile(int profile, int slot) { pptC.Show_Profile(profile, slot); }
};
