// The motor database: its motors, the five header rows that describe the
// columns, and the comma-separated file both are stored in.
//
// The file: lines 1 to 5 are the header rows (column names, units, linear
// names, linear units, descriptions), every further non-empty line is one
// motor record with one field per column. Fields are separated by commas,
// with no quoting, escaping or trimming; an empty last field is lost when a
// line is split, so a record may end with a comma or lack only its last
// field, and any other count of fields makes the record invalid (one message
// per record; reading goes on). Files are written as UTF-8 with CR LF line
// ends; LF and CR LF are read alike, and a file that is not valid UTF-8 as a
// whole is read as code page 1252. Motors read from a file are protected.
//
// The ".cse" form holds the same text behind a mark, a check word and a
// byte-wise keyed transform (MotorDatabaseCipher.h). It hides the text from
// casual reading and protects nothing.
//
// The list operations work on a list view whose items carry the motors as
// item data, one item per motor, as FillList makes it; the selected motor is
// that of the first selected item.
#pragma once

#include <istream>
#include <string>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "torvane/MyMotor.h"

class CListCtrl;
class MyGridCtrl;
class MyPlotCtrl;

class MyMotorManagement {
public:
    MyMotorManagement();
    virtual ~MyMotorManagement();
    MyMotorManagement(const MyMotorManagement&) = delete;
    MyMotorManagement& operator=(const MyMotorManagement&) = delete;

    // Deletes the motors and the header rows; the names stay.
    virtual void Clear();
    // Splits a line at the separator: with a text the scan starts at its
    // beginning, with null after the field returned last. Every field
    // followed by a separator is returned, empty ones included; an empty
    // last field is not, and after the last field the answer is null. The
    // field lives until the next call with a text.
    virtual const char* NextToken(const char* text, char separator);
    // Appends one new string per field (decoded as UTF-8); 0 when the line
    // gives no field at all.
    virtual int SplitLine(MyArray<MyString*>& fields, const char* line);
    // Finds the file (the path; the program folder and the path's file name;
    // that folder's parent, "Tools/Servo Motor Dynamics/" and the file name)
    // and reads it; the enciphered form when the path's extension is exactly
    // "cse". 1 when a file was found and read.
    virtual int Load(const wchar_t* path);
    // Loads the file as Load does into a database of its own: when it was
    // found and read, its motors, header rows and names replace this
    // database's and the answer is 1; otherwise this database stays as it
    // was and the answer is 0.
    int LoadReplacing(const wchar_t* path);
    // Reads the header rows and the records of a database text; 1. A text
    // whose motors would copy more header text than a bound proportional to
    // its size gives a message and 0, and nothing it read stays.
    virtual int ReadFromStream(std::istream& stream);
    // Writes the database; 0, with the old file and both names as they were,
    // when it cannot be written.
    virtual int SaveText(const wchar_t* path);
    virtual int SaveEnciphered(const wchar_t* path);
    // Appends the whole file text, lines ended by "\n"; 1.
    virtual int ComposeText(MyString& out);
    // The motor whose key a submodel text assigns to "Keyname"; null when
    // none.
    virtual MyMotor* FindMotorInModelText(const MyString& text);
    virtual MyMotor* GetSelectedMotor(CListCtrl* list);
    // Null for an index outside the motors.
    virtual MyMotor* GetMotorAt(int index);
    // Rebuilds the list's columns and items: one column per column name, one
    // item per motor.
    virtual void FillList(CListCtrl* list);
    // The selected motor's submodel text, with the database path as its
    // comment; the text stays as it was without a selection.
    virtual void GenerateSelectedModel(CListCtrl* list, MyString& text);
    virtual void ShowSelectedInGrid(CListCtrl* list, MyGridCtrl* grid);
    virtual void PlotSelected(CListCtrl* list, MyPlotCtrl* plot);
    // A new motor that takes its values from a submodel text; its item
    // index, or -1 when no motor could be added.
    virtual int AddMotorFromModelText(CListCtrl* list, const MyString& text);
    // A new, empty motor with the first free key "Motor%d" and its list
    // item; the item index, or -1 when the database has no columns or the
    // header rows refuse a record.
    virtual int AddNewMotor(CListCtrl* list);
    // A copy of the selected motor, keyed "***", and its list item; the item
    // index, or -1 without a selection.
    virtual int CopySelectedMotor(CListCtrl* list);
    // -2 without a selection, -1 when the motor stays protected, else the
    // item to select next (0 when no motor is left).
    virtual int DeleteSelectedMotor(CListCtrl* list);
    // Appends every motor that the criteria accept; the output's count.
    virtual int FindMatchingMotors(const MyArray<MyString*>& names, const MyArray<MyString*>& minimums,
                                   const MyArray<MyString*>& maximums, MyArray<MyMotor*>& out);
    // The first motor whose "Keyname" text equals the key exactly.
    virtual MyMotor* FindMotorByKey(const MyString& key);
    // The first item that carries the motor; -1 for none.
    virtual int GetListIndex(MyMotor* motor, CListCtrl* list);
    // The columns offered as search criteria (not empty, not starting with a
    // blank, each name once): the database's own strings, valid until the
    // next Clear. The count of names.
    virtual int GetSearchColumns(MyArray<MyString*>& names, MyArray<MyString*>& descriptions);

    int ReadTextFile(const wchar_t* path);
    int ReadEncipheredFile(const wchar_t* path);
    // Writes the selected motor's submodel text (UTF-8); 0 without a
    // selection or when the file cannot be written.
    int ExportSelectedModel(CListCtrl* list, const wchar_t* path);

    int GetMotorCount() const { return motors.GetCount(); }
    int GetColumnCount() const { return columnNames.GetCount(); }
    const MyString& GetFileName() const { return fileName; }
    const MyString& GetFilePath() const { return filePath; }

private:
    // The composed text as the file holds it (CR LF line ends, UTF-8).
    std::string FileBytes();
    // Writes the bytes atomically; on success both names become the path.
    int SaveBytes(const wchar_t* path, const std::string& bytes);
    // The motor's list item at the end of the list.
    int AppendListItem(CListCtrl* list, MyMotor* motor);

    MyArray<MyMotor*> motors;
    MyArray<MyString*> columnNames;
    MyArray<MyString*> units;
    MyArray<MyString*> linearNames;
    MyArray<MyString*> linearUnits;
    MyArray<MyString*> descriptions;
    MyString fileName;
    MyString filePath;

    // The line NextToken splits, and where its scan goes on.
    std::string tokenLine;
    size_t tokenPosition = 0;
    // Stands for a description that a short header row lacks.
    MyString missingDescription;
};
