#pragma once
// Export tests read their files back with the program's own reader.
#include "foundation/XlsxReader.h"

namespace testing_support {

inline XlsxSheet readXlsx(const QString &path)
{
    return func_ReadXlsx(path);
}

} // namespace testing_support
