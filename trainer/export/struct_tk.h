#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// A question as the paper export needs it: what the main window's lookup by ID gives.
struct STRUCT_TK
{
    QString text;       // question text (ti_neirong), lines joined with "\r\n"
    int32_t answer = 0; // right answer code (ti_daan)
    QString picture;    // picture file name (img); empty or " " for none
    int32_t kind = 0;   // answer kind (daanleixing): 3 is several right answers
};

// Looks a question up by its ID in the bank in use.
using QuestionLookup = std::function<STRUCT_TK(int32_t questionId)>;
