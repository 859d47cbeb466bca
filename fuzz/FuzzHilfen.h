#pragma once
#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Shared by the fuzz targets: the input as bytes or text, a scratch folder that lives as long as
// the process, and a check that stops the run with a message (libFuzzer keeps the input).

inline QByteArray Bytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

inline QString Text(const std::uint8_t* data, std::size_t size) {
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

inline const QString& Arbeitsordner() {
    // In memory where there is such a folder: the targets write a file for every input.
    static const QTemporaryDir ordner(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                          ? QStringLiteral("/dev/shm/turnova-fuzz-XXXXXX")
                                          : QString());
    static const QString pfad = ordner.path();
    return pfad;
}

// Writes the bytes to a file in the scratch folder and returns its path.
QString InDatei(const QString& name, const QByteArray& inhalt);

#define FUZZ_PRUEFEN(bedingung)                                                                              \
    do {                                                                                                     \
        if (!(bedingung)) {                                                                                  \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n", #bedingung, __FILE__, __LINE__);              \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (0)
