#pragma once

#include "ODBC/Attributes/Attributes.h"

namespace Orvex
{
namespace ODBC
{
class Environment;

// The attributes of one environment handle. SQL_ATTR_ODBC_VERSION must come
// first; version 2 switches the environment's diagnostics to 2.x SQLSTATEs.
// The ODBC version and output-NTS attributes belong to the DSI environment.
class EnvironmentAttributes : public Attributes
{
public:
    explicit EnvironmentAttributes(Environment* environment);

    ~EnvironmentAttributes() override;

    // Not owned by the caller. Throws NoDataException "AttrValNotFound" for an
    // attribute without value.
    Support::AttributeData* GetAttribute(long attribute);

    void GetAttribute(long attribute, void* value, long bufferLength, long* stringLength) override;

    // Values are stored unchecked.
    void SetAttribute(long attribute, void* value, long stringLength) override;

    void AttributeChanged(long attribute, void* value, long length) override;

private:
    void Initialize();

    // HY010 "FuncSeqErr" while the ODBC version is not set.
    void CheckFunctionSequenceError() const;

    // The caller holds the lock.
    Support::AttributeData* GetAttributeData(long attribute);

    Environment* m_environment;

    std::map<long, Support::AttributeType> m_attributeTypes;

    bool m_isODBCVersionSet;
};
}
}
