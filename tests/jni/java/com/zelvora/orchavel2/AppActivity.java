// AppActivity test double: answers the external storage path the test sets.
package com.zelvora.orchavel2;

public class AppActivity {
    public static String path = "";

    public static String GetSDPath() { return path; }
}
