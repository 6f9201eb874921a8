#pragma once

namespace Orvex {
namespace SQLEngine {

// The kind of an execution-tree node. The values are fixed; only the kinds the algebraic tree
// and the procedure values test are listed so far.
enum ETNodeType : int
{
    ET_NT_CONVERT = 19,
    ET_NT_PARAMETER = 30,
    ET_NT_FULL_OUTER_JOIN = 47,
    ET_NT_INDEXED_LEFT_OUTER_JOIN = 50,
    ET_NT_INDEXED_RESULT = 51,
    ET_NT_INDEXED_RIGHT_OUTER_JOIN = 53,
    ET_NT_LEFT_OUTER_JOIN = 55,
    ET_NT_RIGHT_OUTER_JOIN = 58
};

} // namespace SQLEngine
} // namespace Orvex
