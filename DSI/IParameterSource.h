#pragma once

#include "DSI/IParameterMetadata.h"

#include <cstdint>

namespace Orvex::Support {
class SqlData;
} // namespace Orvex::Support

namespace Orvex::DSI {

// One parameter of an execution as the data source sees it: its description
// and its input or output value. Misuse raises the DSI callback exceptions.
class IParameterSource : public IParameterMetadata
{
public:
    virtual ~IParameterSource() {}

    // The value's size in bytes: the length, doubled for wide characters, or
    // the type's fixed size.
    virtual std::uint32_t GetOctetLength() = 0;

    // The application changed the parameter's binding since the last execution.
    virtual bool HasBindingChanged() = 0;

    virtual void SetUnsigned(bool isUnsigned) = 0;

    // The holder into which the data source writes an output value.
    virtual Support::SqlData* GetSqlDataForOutput() = 0;

    // The value was sent in pieces at execution time.
    virtual bool IsPushedValue() = 0;

    virtual bool IsNull() = 0;

    // The application asked for the parameter's default value.
    virtual bool IsInputDefaultValue() = 0;

    // The bytes of the input value and their length; null for a null value,
    // which leaves the length untouched.
    virtual const void* GetInputData(std::uint32_t& length) = 0;

    virtual Support::SqlData* GetInputSqlData() = 0;
};

} // namespace Orvex::DSI
