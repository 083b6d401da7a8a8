#pragma once

#include <QString>
#include <QStringList>

// Store operations the shell calls that land with the scan workflow and the Storage Atlas
// store; until a store offers them, the call does nothing.
namespace StoreCalls {

template <typename Store>
void startScan(Store& store)
{
    if constexpr (requires { store.startScan(); })
        store.startScan();
}

// Storage Atlas with `folder` as its only level.
template <typename Store>
void openInAtlas(Store& store, const QString& folder)
{
    if constexpr (requires { store.setLensStack(QStringList{}); store.lensEnter(folder); }) {
        store.setLensStack({});
        store.lensEnter(folder);
    }
}

}  // namespace StoreCalls
