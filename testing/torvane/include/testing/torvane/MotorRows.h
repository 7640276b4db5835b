// A row of texts as the database hands it to a motor (header rows and
// records), for the motor library's tests.
#pragma once

#include <initializer_list>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"

class Row {
public:
    Row(std::initializer_list<const wchar_t*> texts) {
        for (const wchar_t* t : texts) items.Add(new MyString(t));
    }
    ~Row() { items.DeleteAll(); }
    Row(const Row&) = delete;
    Row& operator=(const Row&) = delete;
    const MyArray<MyString*>& operator*() const { return items; }

private:
    MyArray<MyString*> items;
};
