/*
 * Compares rows where they lie, reading key cells straight from row-block memory through a list of
 * column keys. Both comparisons walk that list in order and stop at the first key that decides,
 * with ReadCell turning raw cell bytes into a view that points at the value. The list is borrowed
 * from the key set, which must therefore outlive its use here. Both bases must be set before a
 * comparison, since a row is only an offset from them.
 */
#include "SQLEngine/Materializer/ETRowComparator.h"

#include "SQLEngine/Materializer/ETKeySet.h"
#include "SQLEngine/Materializer/ICellComparator.h"

#include <cstring>

namespace Orvex {
namespace SQLEngine {

namespace {

// A stored cell: a presence byte, then a fixed value at byte 4, or a 32-bit length at
// byte 4 and the bytes from byte 8.
const std::size_t VALUE_POSITION = 4;
const std::size_t VARIABLE_VALUE_POSITION = 8;

struct CellView
{
    bool m_present;
    unsigned int m_length;
    const unsigned char* m_value;
};

CellView ReadCell(const unsigned char* cell, bool variableLength)
{
    CellView view{0 != cell[0], 0, cell + VALUE_POSITION};
    if (variableLength)
    {
        // Copied bytewise, so the cell needs no alignment. For a variable-length cell at offset
        // 16, the length is at 20 and the bytes start at 24; a fixed cell keeps length 0.
        std::memcpy(&view.m_length, cell + VALUE_POSITION, sizeof(view.m_length));
        view.m_value = cell + VARIABLE_VALUE_POSITION;
    }
    return view;
}

} // namespace

ETRowComparator::ETRowComparator(const ETKeySet& keySet) : m_keys(&keySet.GetKeySet())
{
}

void ETRowComparator::SetKeySet(const ETKeySet& keySet)
{
    m_keys = &keySet.GetKeySet();
}

bool ETRowComparator::operator()(std::uintptr_t leftRow, std::uintptr_t rightRow) const
{
    const unsigned char* left = m_leftBase + leftRow;
    const unsigned char* right = m_rightBase + rightRow;
    // A row does not sort before itself, so the ordering stays strict without reading any key.
    if (left == right)
    {
        return false;
    }
    for (const ETColumnKey& key : *m_keys)
    {
        const CellView leftCell = ReadCell(left + key.m_columnOffset, key.m_isVariableLength);
        const CellView rightCell = ReadCell(right + key.m_columnOffset, key.m_isVariableLength);
        if (!leftCell.m_present || !rightCell.m_present)
        {
            if (leftCell.m_present == rightCell.m_present)
            {
                continue;
            }
            // Exactly one side is NULL here. With NULLs first, a present left cell gives false, so
            // the right row leads; the key's direction plays no part.
            return leftCell.m_present ? !key.m_isNullsFirst : key.m_isNullsFirst;
        }
        const int result =
            key.m_comparator->Compare(leftCell.m_value, leftCell.m_length, rightCell.m_value, rightCell.m_length);
        if (0 != result)
        {
            // A negative result means true for an ascending key and false for a descending one.
            return key.m_isAscending ? (result < 0) : (result > 0);
        }
    }
    return false;
}

bool ETRowComparator::AreEqual(std::uintptr_t leftRow, std::uintptr_t rightRow) const
{
    const unsigned char* left = m_leftBase + leftRow;
    const unsigned char* right = m_rightBase + rightRow;
    for (const ETColumnKey& key : *m_keys)
    {
        const CellView leftCell = ReadCell(left + key.m_columnOffset, key.m_isVariableLength);
        const CellView rightCell = ReadCell(right + key.m_columnOffset, key.m_isVariableLength);
        if (leftCell.m_present != rightCell.m_present)
        {
            return false;
        }
        // Two NULLs match without their value bytes being compared.
        if (leftCell.m_present &&
            (0 != key.m_comparator->Compare(leftCell.m_value, leftCell.m_length, rightCell.m_value, rightCell.m_length)))
        {
            return false;
        }
    }
    return true;
}

} // namespace SQLEngine
} // namespace Orvex
