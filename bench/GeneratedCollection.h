#pragma once

#include <QString>

// A collection of packages as players keep them, written once by the fixture writer and kept
// in a folder under /tmp named by the generator's version and the count, so that later runs
// reuse it: a Resource.cfg, object and CAS part packages of a few KB to a few MB (most of
// them small) in sub-folders of "Packages", every fiftieth one copied into
// "Packages/Copies", and every fortieth one holding the catalog key of another.
struct TGeneratedCollection {
    QString Folder;
    int Packages = 0;
    qint64 Bytes = 0;
};

// The collection of TARNWICK_BENCH_COLLECTION packages (20,000 when unset), written when
// it is not there yet.
const TGeneratedCollection& GeneratedCollection();
