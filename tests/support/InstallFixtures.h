#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// Packages and bundles for the install tests.

// A chair (an object definition in the shipped rules' "Objects/Comfort"); packages with
// different seeds differ in content.
QByteArray ChairPackage(quint32 seed = 1);
// A CAS part of the part type (4, a full-body outfit, is in the shipped rules'
// "CAS/Clothing/Full body"); packages with different seeds differ in content.
QByteArray CasPartPackage(quint32 partType, quint32 seed = 1);
// A package holding a lot description, which installs to the game's "Library" folder.
QByteArray LotPackage();
// A world: two string tables among three other entries, in this order: terrain, string
// table, object, string table, lot.
QByteArray WorldPackage();

// The types of a package's entries in index order, and the data of one entry.
std::vector<quint32> EntryTypes(const QByteArray& package);
QByteArray EntryData(const QByteArray& package, int index);
