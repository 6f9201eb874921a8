#pragma once

#include "TCLIService_types.h"

#include <string>

namespace Orvex
{
namespace TestServer
{

// An Impala column type as the server reports it: the HiveServer2 type id
// with its qualifiers, and the lower-case text that DESCRIBE shows.
class ImpalaType
{
public:
    // Reads a declared SQL column type ("INT", "decimal(10,2)", "VARCHAR(20)" ...).
    // Types Impala does not have fall back to STRING.
    static ImpalaType FromDeclared(const std::string& declared);

    static ImpalaType Of(HS2::TTypeId::type id);

    HS2::TTypeId::type Id() const { return m_id; }
    int Precision() const { return m_precision; }
    int Scale() const { return m_scale; }
    int Length() const { return m_length; }

    // "int", "decimal(10,2)", "varchar(20)", ...
    std::string DescribeText() const;

    HS2::TTypeDesc ToTypeDesc() const;

private:
    HS2::TTypeId::type m_id = HS2::TTypeId::STRING_TYPE;
    int m_precision = 0;
    int m_scale = 0;
    int m_length = 0;
};

} // namespace TestServer
} // namespace Orvex
