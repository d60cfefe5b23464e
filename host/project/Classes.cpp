/*
 * Makes the project classes known to the class factory under their class IDs, so that other code
 * can create them without seeing their definitions. MakeCompoundAction, for one, asks the factory
 * for kCompoundActionClassID, so RegisterClasses has to run before such a request. A class ID must
 * stay paired with its class here.
 */
#include <host/project/Classes.h>

#include "PropertyStore.h"
#include "actions/CompoundAction.h"
#include "documents/XMLFileReader.h"
#include "documents/XMLFileWriter.h"
#include "media/Sources.h"
#include "projects/ProjectItems.h"
#include "projects/Settings.h"

#include <host/foundation/ClassFactory.h>

namespace CV {

void RegisterClasses()
{
    using ZUL::ClassFactory::RegisterComponent;
    RegisterComponent<CompoundAction>(kCompoundActionClassID, "CompoundAction");
    RegisterComponent<PropertyMap>(kPropertyMapClassID, "PropertyMap");
    RegisterComponent<XMLFileReader>(kXMLFileReaderClassID, "XMLFileReader");
    RegisterComponent<XMLFileWriter>(kXMLFileWriterClassID, "XMLFileWriter");
    RegisterComponent<Deprecated::SourceFactory>(Deprecated::kSourceFactoryClassID, "SourceFactory");
    RegisterComponent<ProjectSettings>(kProjectSettingsClassID, "ProjectSettings");
    RegisterComponent<AudioSettings>(kAudioSettingsClassID, "AudioSettings");
    RegisterComponent<ProjectItemSelection>(kProjectItemSelectionClassID, "ProjectItemSelection");
}

} // namespace CV
