#pragma once

#include "TCLIService_types.h"

#include <cstdint>

namespace Orvex {
namespace ImpalaODBC {

// One fetch buffer, reused for every block.
struct ThriftRowSetBuffer
{
    // The last fetch's answer: status, more-rows flag and the rows.
    HS2::TFetchResultsResp m_response;

    // Rows of the last successful fetch.
    std::uint32_t m_rowCount = 0;

    // Whether the last successful fetch brought a row.
    bool m_hasRows = true;
};

} // namespace ImpalaODBC
} // namespace Orvex
