#pragma once

#include <cstdint>

namespace Orvex::DSI {

// The catalog functions as the DSI knows them. The ODBC layer maps its catalog
// function numbers 0 to 13 onto these one to one; 1 to 3 stand for the special
// SQLTables calls it recognizes while the metadata-id attribute is off.
enum DSIMetadataTableID : std::int32_t
{
    DSI_TABLES_METADATA = 0,
    DSI_CATALOGONLY_METADATA = 1,
    DSI_SCHEMAONLY_METADATA = 2,
    DSI_TABLETYPEONLY_METADATA = 3,
    DSI_TABLE_PRIVILEGES_METADATA = 4,
    DSI_COLUMNS_METADATA = 5,
    DSI_COLUMN_PRIVILEGES_METADATA = 6,
    DSI_FOREIGN_KEYS_METADATA = 7,
    DSI_PRIMARY_KEYS_METADATA = 8,
    DSI_SPECIAL_COLUMNS_METADATA = 9,
    DSI_STATISTICS_METADATA = 10,
    DSI_PROCEDURES_METADATA = 11,
    DSI_PROCEDURE_COLUMNS_METADATA = 12,
    DSI_TYPE_INFO_METADATA = 13,
    DSI_CATALOGSCHEMAONLY_METADATA = 14
};

} // namespace Orvex::DSI
