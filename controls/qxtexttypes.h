#pragma once

// Input kinds of QxText (AcceptType). Values outside 0..5 behave like All.
enum class CharacterType : int
{
    All = 0,
    Numbers = 1,
    Letters = 2,
    Telno = 3,
    Time = 4,
    Number334 = 5,
};

// Case conversion of typed keys (ConvertCase).
enum class CaseType : int
{
    All = 0,
    UpperCase = 1,
    LowerCase = 2,
};
