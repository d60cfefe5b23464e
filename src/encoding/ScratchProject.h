#pragma once

#include <ortiva/Types.h>

#include <host/project/Project.h>

namespace Ortiva {

/// The debug switch under which each start saves what it encodes.
bool IsDumpProjectEnabled();

/// An encoder's own project: open while the application has none or dumps are wanted, else absent.
class ScratchProject
{
public:
    ScratchProject();
    ~ScratchProject();
    ScratchProject(const ScratchProject&) = delete;
    ScratchProject& operator=(const ScratchProject&) = delete;

    /// Adds copies of both sequences to the project, and saves it under a new name in the preferences folder.
    /// Raises ZUL::NullInterfaceException while the project is absent.
    void DumpProjectFile(const CV::ISequence& inSource, const CV::ISequence& inOutput) const;

private:
    InterfaceRef<CV::IAction> CreateAddSequenceAction(const InterfaceRef<CV::ISequence>& inSequence) const;

    InterfaceRef<CV::IProject> mProject;
};

} // namespace Ortiva
