#pragma once

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// A place where the engine may dump its tree: the header's name, the trace-mask bit that switches
// the text dump on, and the graph file written with it when the graph bit is set too.
struct AETreeDumpPoint
{
    const char* m_name;
    std::uint32_t m_textBit;
    const char* m_graphFile;
};

// The trace-mask bit that adds a graph file to each text dump.
constexpr std::uint32_t AE_TREE_DUMP_GRAPH_BIT = 0x10;

constexpr AETreeDumpPoint AE_TREE_DUMP_PRE_OPTIMIZE = {"Pre-Optimize", 0x01, "AETreePreOptimize.dot"};
constexpr AETreeDumpPoint AE_TREE_DUMP_POST_REORDER = {"Post-ReOrder", 0x02, "AETreePostReOrder.dot"};
constexpr AETreeDumpPoint AE_TREE_DUMP_POST_OPTIMIZE = {"Post-Optimize", 0x04, "AETreePostOptimize.dot"};
constexpr AETreeDumpPoint AE_TREE_DUMP_POST_PASSDOWN = {"Post-Passdown", 0x08, "AETreePostPassdown.dot"};

} // namespace SQLEngine
} // namespace Orvex
