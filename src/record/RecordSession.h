#pragma once
// The record shown: the documents its last load read (record, structure, equipment), the pages
// and field rows built from them, the vehicle type they describe, the URL they came from and
// whether the record is new or being loaded. The form owns it; the record and rules subsystems
// work on it rather than on the whole form.
#include "record/RecordStructure.h"
#include "text/TagReader.h"

#include <string>
#include <utility>

namespace orvane {

class RecordSession {
public:
  // The pages and field rows of the record in view, as the structure describes them.
  TsPages& Pages() { return Pages_; }
  const TsPages& Pages() const { return Pages_; }

  // The record, structure and equipment documents.
  TXml& VODoc() { return VODoc_; }
  const TXml& VODoc() const { return VODoc_; }
  TXml& StructDoc() { return StructDoc_; }
  const TXml& StructDoc() const { return StructDoc_; }
  TXml& EquipDoc() { return EquipDoc_; }
  const TXml& EquipDoc() const { return EquipDoc_; }
  // The working copy of the equipment document that a list fill walks.
  TXml& EquipCursor() { return EquipCursor_; }
  const TXml& EquipCursor() const { return EquipCursor_; }

  // The suffix of the structure rows of the record's vehicle type: "_TVO" (used), "_TVN" (new)
  // or "_TVD".
  const std::string& TypeSuffix() const { return TypeSuffix_; }
  void SetTypeSuffix(std::string suffix) { TypeSuffix_ = std::move(suffix); }

  // The URL of the record document the pages come from, which a refresh loads again.
  const std::string& CurrentUrl() const { return CurrentUrl_; }
  void SetCurrentUrl(std::string url) { CurrentUrl_ = std::move(url); }

  // A new record, not stored yet: the pages show the structure's defaults.
  bool NewRecord() const { return NewRecord_; }
  void SetNewRecord(bool newRecord) { NewRecord_ = newRecord; }

  // The vehicle's version as the record shown has it: the record document's, then the one
  // each save of the record answers. The record's saves carry it, and the server refuses them
  // once the vehicle has another; empty while the record is new, or from a server without
  // versions.
  const std::string& Version() const { return Version_; }
  void SetVersion(std::string version) { Version_ = std::move(version); }

  // The program is writing into the controls (a build, a grid load): the page tests and the
  // cost totals keep quiet, so that its writes do not count as edits. Set by a LoadingGuard.
  bool Loading() const { return Loading_; }

private:
  friend class LoadingGuard;

  TsPages Pages_;
  TXml VODoc_;
  TXml StructDoc_;
  TXml EquipDoc_;
  TXml EquipCursor_;
  std::string TypeSuffix_;
  std::string CurrentUrl_;
  std::string Version_;
  bool NewRecord_ = false;
  bool Loading_ = false;
};

} // namespace orvane
