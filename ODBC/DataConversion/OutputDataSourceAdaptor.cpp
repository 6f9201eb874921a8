#include "ODBC/DataConversion/OutputDataSourceAdaptor.h"

#include "Support/TypedDataWrapper/SqlData.h"

using namespace Orvex::ODBC;

// Takes the type metadata from the holder once; without a holder it stays null.
OutputDataSourceAdaptor::OutputDataSourceAdaptor(Support::SqlData* data, SQLUSMALLINT column) :
    m_data(data), m_metadata((nullptr == data) ? nullptr : data->GetMetadata()), m_column(column)
{
}
