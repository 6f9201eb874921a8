#pragma once

#include <cstdint>

namespace Orvex::Support {
class ILogger;
}

namespace Orvex::DSI {

class IColumn;

// The ordered column descriptions of a result.
class IColumns
{
public:
    virtual ~IColumns() {}

    // Counting from 0.
    virtual IColumn* GetColumn(std::uint16_t column) = 0;

    virtual std::uint16_t GetColumnCount() = 0;

    virtual void LogColumns(Support::ILogger* log) = 0;
};

} // namespace Orvex::DSI
