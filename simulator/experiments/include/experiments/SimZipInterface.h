// Packed model archives ("vmz"): a zip archive of a model file and every file
// the model and its experiment refer to, with a package description
// "ReadMe.txt" that records, for each packed file, the name the experiment
// uses for it and the full path it had when it was packed.
//
// Packing lets the user choose the files in the pack dialog; unpacking puts
// every file at its recorded path or all files into one folder, asking before
// an existing file is replaced. Unpacking at the recorded paths shows the
// targets that lie outside the archive's folder and writes none of them
// without the user's yes.
//
// Used by one thread at a time (the host's).
#pragma once

#include <memory>

#include "experiments/ZipInterface.h"
#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "platform/export.h"

class Model;

// One file to pack, or packed.
class VELTRA_EXPORT FileRealFileCombination {
public:
    FileRealFileCombination(const MyString& name, const MyString& realFileName)
        : name(name), realFileName(realFileName) {}
    MyString name;          // as the model or its experiment names the file
    MyString realFileName;  // the file's full path on disk
    int packed = 1;
};

class VELTRA_EXPORT SimZipInterface : public ZipInterface {
public:
    // The answers kept from the overwrite question.
    enum { kAnswerNo = 0, kAnswerYes = 1, kAnswerNoToAll = 2, kAnswerYesToAll = 3 };

    explicit SimZipInterface(std::shared_ptr<Model> model = nullptr);
    ~SimZipInterface() override;

    void SetModel(std::shared_ptr<Model> model);
    // Rebuilds the pack list from the files the model refers to, each
    // resolved against the model's folders; 0 without a model.
    int CollectInformation();
    // Appends a file unless one of the same real name is listed.
    void AddFileNameCombination(const MyString& name, const MyString& realFileName);
    // Packs the ticked files of the pack dialog (an empty name: the user
    // chooses it first). 1, or 0 when cancelled or a file could not be added.
    int Pack(const MyString& archiveName);
    // Unpacks as the unpack dialog says. 1, or 0 when cancelled or a file
    // could not be extracted.
    int UnPack(const MyString& archiveName);
    // While packing the model's file; after unpacking the extracted model
    // file. 1 when not empty.
    int GetModelFileName(MyString& out) const;

    // The most bytes the package description may hold.
    static constexpr uint64_t kDescriptionLimit = uint64_t(1) << 20;

    // Reads "ReadMe.txt" of the archive: its entry names go to `out`, the
    // pack list is replaced. 1; 0 when the archive has none it can read; -1
    // when it has one that is refused (larger than kDescriptionLimit,
    // damaged), with the reason in LastErrorText().
    int ReadPackageDescription(MyArray<MyString*>& out);
    // Adds "ReadMe.txt" to the archive open for writing; 1 when it was added.
    int WritePackageDescription();

    // Asks the user (Yes, Yes To All, No, No To All, Cancel) unless an answer
    // to all was given before.
    int MayOverwriteFile(const MyString& path) override;
    // The names of the package description, else every entry name; 0 when
    // the description is refused.
    int GetContentsOfFile(MyArray<MyString*>& out) override;

    int GetOverwriteAnswer() const { return overwriteAnswer; }
    const MyArray<FileRealFileCombination*>& GetPackList() const { return packList; }

private:
    // The lines of "ReadMe.txt".
    MyString PackageDescription();
    // Shows LastErrorText() in a message box when it is not empty.
    void ShowLastError();
    // Unpacking at the recorded paths (mode 0 of the unpack dialog).
    int UnpackWithFullPath(MyArray<MyString*>& names, const MyString& archiveFolder);

    std::shared_ptr<Model> model;
    MyString modelFileName;
    int overwriteAnswer = kAnswerNo;
    MyDeepDeleteArray<FileRealFileCombination*> packList;
};
