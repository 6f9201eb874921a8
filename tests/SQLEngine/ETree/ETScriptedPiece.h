#pragma once

#include "SQLEngine/ETree/ETDataRequest.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace ETTestSupport {

// Delivers the piece of `value` the request asks for (offset, maximum size, -1 for all of the
// rest) into its holder, as a producing node does; true when bytes remain after the piece.
// A null value sets the holder's null flag and answers false.
inline bool WriteScriptedPiece(const std::string* value, Orvex::SQLEngine::ETDataRequest& request)
{
    Orvex::Support::SqlData* data = request.GetSqlData();
    if (nullptr == value)
    {
        data->SetNull(true);
        return false;
    }
    const std::size_t offset =
        (request.GetOffset() > 0) ? static_cast<std::size_t>(request.GetOffset()) : std::size_t(0);
    const std::size_t rest = (offset < value->size()) ? value->size() - offset : 0;
    const std::size_t size = (request.GetMaxSize() < 0) ? rest
                                                        : std::min(rest, static_cast<std::size_t>(request.GetMaxSize()));
    data->SetNull(false);
    data->SetLength(static_cast<unsigned int>(size));
    if (0 != size)
    {
        std::memcpy(data->GetBuffer(), value->data() + offset, size);
    }
    return size < rest;
}

} // namespace ETTestSupport
