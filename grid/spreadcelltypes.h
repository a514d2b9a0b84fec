#pragma once

// Cell types as the grid's CellType property numbers them.
enum SpreadCellType : int
{
    CellTypeDate = 0,
    CellTypeEdit = 1,
    CellTypeFloat = 2,
    CellTypeInteger = 3,
    CellTypeStaticText = 5,
    CellTypeButton = 7,
    CellTypeCheckBox = 10,
    CellTypeNumber = 13,
};

inline bool isNumberCellType(int t)
{
    return t == CellTypeNumber || t == CellTypeFloat || t == CellTypeInteger;
}

// Types whose text the user may type into.
inline bool isEditableCellType(int t)
{
    return t == CellTypeEdit || t == CellTypeDate || isNumberCellType(t);
}
