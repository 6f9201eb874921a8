#pragma once

#include "DSI/Metadata/DSIDerivedMetadataColumnID.h"
#include "DSI/Metadata/DSIMetadataTableID.h"

#include <vector>

namespace Orvex::DSI {

class DSIOutputMetadataColumn;
class IStatement;

// Builds the standard output columns of every catalog result, in result order,
// appended to the caller's vector; the caller owns them. Character lengths
// that depend on the connection are read from the statement's connection now.
class DSIOutputMetadataColumnFactory
{
public:
    DSIOutputMetadataColumnFactory() {}

    // Throws "InvalidMetadataTableID" for an id outside 0 to 14.
    static void PopulateDSIOutputMetadataColumnList(
        IStatement* statement,
        DSIMetadataTableID tableId,
        std::vector<DSIOutputMetadataColumn*>& columns);

    // The five SQLTables columns, each with the derived id given for it.
    static void PopulateDSITableMetadataOutputColumnList(
        IStatement* statement,
        DSIDerivedMetadataColumnID catalogId,
        DSIDerivedMetadataColumnID schemaId,
        DSIDerivedMetadataColumnID tableId,
        DSIDerivedMetadataColumnID tableTypeId,
        DSIDerivedMetadataColumnID remarksId,
        std::vector<DSIOutputMetadataColumn*>& columns);

    static void PopulateDSITablePrivilegesMetadataOutputColumnList(
        IStatement* statement, std::vector<DSIOutputMetadataColumn*>& columns);

    static void PopulateDSIColumnsMetadataOutputColumnList(
        IStatement* statement, std::vector<DSIOutputMetadataColumn*>& columns);

    static void PopulateDSIColumnPrivilegesMetadataOutputColumnList(
        IStatement* statement, std::vector<DSIOutputMetadataColumn*>& columns);

    static void PopulateDSIForeignKeysMetadataOutputColumnList(
        IStatement* statement, std::vector<DSIOutputMetadataColumn*>& columns);

    static void PopulateDSIPrimaryKeysMetadataOutputColumnList(
        IStatement* statement, std::vector<DSIOutputMetadataColumn*>& columns);

    static void PopulateDSISpecialColumnsMetadataOutputColumnList(
        IStatement* statement, std::vector<DSIOutputMetadataColumn*>& columns);

    static void PopulateDSIStatisticsMetadataOutputColumnList(
        IStatement* statement, std::vector<DSIOutputMetadataColumn*>& columns);

    static void PopulateDSIProceduresMetadataOutputColumnList(
        IStatement* statement, std::vector<DSIOutputMetadataColumn*>& columns);

    static void PopulateDSIProcedureColumnsMetadataOutputColumnList(
        IStatement* statement, std::vector<DSIOutputMetadataColumn*>& columns);

    // Needs no statement: no column depends on the connection.
    static void PopulateDSITypeInfoMetadataOutputColumnList(std::vector<DSIOutputMetadataColumn*>& columns);
};

} // namespace Orvex::DSI
