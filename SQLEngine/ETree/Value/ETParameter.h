#pragma once

#include "SQLEngine/ETree/ETValueExpr.h"

#include <vector>

namespace Orvex {
namespace Support {
class SqlData;
}
namespace SQLEngine {

// A dynamic parameter of the statement: delivers the bytes of the current parameter set as they
// were supplied, in the representation of the parameter's SQL type, and hands out the holder
// through which an output value is returned.
class ETParameter : public ETValueExpr
{
public:
    // A null `inputData` is NULL; a non-null one with length 0 is the empty value. The output
    // holder is not owned.
    ETParameter(const void* inputData, unsigned int length, bool isDefaultValue, Support::SqlData* outputData);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_PARAMETER; }
    unsigned int GetChildCount() const override { return 0; }
    // "InvalidArgument" for every index: a parameter has no children.
    ETNode* GetChild(unsigned int index) override;
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETParameter"); }
    // The value is held, not opened.
    void Close() override {}
    bool IsOpen() override { return true; }
    void Open() override {}
    // The whole value in one call, whatever offset and size the request asks for; always false.
    bool RetrieveData(ETDataRequest& request) override;
    ETParameter* GetAsParameter() override { return this; }
    const ETParameter* GetAsParameter() const override { return this; }

    virtual bool IsDefaultValue() const { return m_isDefaultValue; }
    virtual void SetIsDefaultValue(bool isDefaultValue) { m_isDefaultValue = isDefaultValue; }
    // The value of a new parameter set; a null `data` is NULL and keeps the bytes held before.
    virtual void SetInputData(const void* data, unsigned int length);

    Support::SqlData* GetOutputData() const { return m_outputData; }

private:
    std::vector<unsigned char> m_input;
    bool m_inputIsNull;
    Support::SqlData* m_outputData;
    bool m_isDefaultValue;
};

} // namespace SQLEngine
} // namespace Orvex
