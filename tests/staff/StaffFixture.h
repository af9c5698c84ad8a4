#pragma once
// What the staff screen tests share: branch B01 with its master store.
#include <QString>

namespace staff_testing {

inline const QString kMaster = QStringLiteral("S000001");

// Branch B01 with its master store S000001 and a second store; branch B02
// without a master store; the attendance states and the banks of the common
// codes; a user with the rider rights.
void resetBranches();

} // namespace staff_testing
