#pragma once
// The record walkers of the two metafile kinds. Each checks every record against the
// file's bounds (through libUEMF's safety checks and its own for the arrays it reads)
// and plays it into the drawing state; unknown records are skipped.

#include <QByteArray>
#include <QString>

namespace zq2 {

class MetaDc;

// Enhanced metafile; false with the reason when the file is damaged.
bool playEmf(const QByteArray& bytes, MetaDc& dc, QString& error);
// Windows metafile, with or without the placeable header.
bool playWmf(const QByteArray& bytes, MetaDc& dc, QString& error);

}  // namespace zq2
