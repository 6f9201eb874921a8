#pragma once

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETArgumentFnT.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

#include <ctime>

namespace Orvex {
namespace SQLEngine {

// The frame of the functions that name a part of a timestamp: the part goes into a broken-down
// time, the runtime library's formatter names it in the process's LC_TIME locale, and the name is
// stored in the result's character type. NULL passes on.
class ETDateNameFn : public ETUnaryFnT<Support::TDWTimestamp>
{
public:
    // `format` is the formatter's directive for the name; not owned.
    ETDateNameFn(const std::vector<Support::SqlTypeMetadata*>& expectedTypes, Support::AutoPtr<ETValueList> arguments,
        const char* format);

    // Always the whole value; false.
    bool RetrieveData(ETDataRequest& request) override;

protected:
    // Sets the one field of `time` the directive reads.
    virtual void SetField(const Support::TDWTimestamp& value, std::tm& time) const = 0;

private:
    static constexpr std::size_t NAME_BUFFER_SIZE = 64;

    const char* m_format;
    std::tm m_time;
    char m_name[NAME_BUFFER_SIZE];
};

} // namespace SQLEngine
} // namespace Orvex
