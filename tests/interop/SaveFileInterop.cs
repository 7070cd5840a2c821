// The runtime side of the save-file interop tests: writes and reads progress files with Mono's
// BinaryFormatter. Compiled as Assembly-CSharp.exe so its record classes carry the library name
// the game's writer declares.
//
//   write DESC OUT           build the packs DESC describes and serialize them to OUT
//   write-renamed DESC OUT   the same, under other library and type names
//   write-sparse DESC OUT    the same, with member types only where needed (TypesWhenNeeded)
//   check DESC FILE          deserialize FILE and compare it with DESC; exit 1 on a difference
//
// DESC is UTF-8 text, one tab-separated entry per line:
//   packs-capacity N         the list of packs starts with capacity N
//   intern                   equal texts become one shared string object
//   pack NAME OPEN [CAP]     a pack (OPEN is 0 or 1), its puzzle list started with capacity CAP
//   level NAME OPEN PROGRESS a puzzle of the last pack
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class LevelSavedData {
    public string name;
    public bool isOpen;
    public string progress;
}

[Serializable]
public class PackSavedData {
    public string name;
    public bool isOpen;
    public List<LevelSavedData> levels;
}

// Writes the record classes under names of another library, to show the reader does not rely on them.
sealed class RenamingBinder : SerializationBinder {
    public override void BindToName(Type type, out string assemblyName, out string typeName) {
        if (type == typeof(PackSavedData) || type == typeof(LevelSavedData)) {
            assemblyName = "Gridmark.Saves, Version=2.3.0.0, Culture=neutral, PublicKeyToken=null";
            typeName = "Gridmark.Saves." + type.Name.Replace("SavedData", "Record");
        } else {
            assemblyName = null;
            typeName = null;
        }
    }

    public override Type BindToType(string assemblyName, string typeName) { return null; }
}

static class Program {
    static List<PackSavedData> Build(string descPath) {
        var packs = new List<PackSavedData>();
        var interned = new Dictionary<string, string>();
        bool intern = false;
        PackSavedData pack = null;
        Func<string, string> text = s => {
            if (!intern) return s;
            string shared;
            if (interned.TryGetValue(s, out shared)) return shared;
            interned[s] = s;
            return s;
        };
        foreach (string line in File.ReadAllLines(descPath, Encoding.UTF8)) {
            if (line.Length == 0) continue;
            string[] f = line.Split('\t');
            switch (f[0]) {
                case "packs-capacity": packs = new List<PackSavedData>(int.Parse(f[1])); break;
                case "intern": intern = true; break;
                case "pack":
                    pack = new PackSavedData();
                    pack.name = text(f[1]);
                    pack.isOpen = f[2] == "1";
                    pack.levels = f.Length > 3 ? new List<LevelSavedData>(int.Parse(f[3]))
                                               : new List<LevelSavedData>();
                    packs.Add(pack);
                    break;
                case "level":
                    var level = new LevelSavedData();
                    level.name = text(f[1]);
                    level.isOpen = f[2] == "1";
                    level.progress = text(f[3]);
                    pack.levels.Add(level);
                    break;
                default: throw new InvalidDataException("unknown entry " + f[0]);
            }
        }
        return packs;
    }

    static int Check(string descPath, string filePath) {
        List<PackSavedData> want = Build(descPath);
        object root;
        using (var stream = File.OpenRead(filePath)) root = new BinaryFormatter().Deserialize(stream);
        var got = root as List<PackSavedData>;
        if (got == null) return Fail("root is " + (root == null ? "null" : root.GetType().FullName));
        if (got.Count != want.Count) return Fail("packs: " + got.Count + " instead of " + want.Count);
        for (int i = 0; i < want.Count; ++i) {
            PackSavedData g = got[i], w = want[i];
            if (g == null || g.name != w.name || g.isOpen != w.isOpen || g.levels == null ||
                g.levels.Count != w.levels.Count)
                return Fail("pack " + i + " differs");
            for (int j = 0; j < w.levels.Count; ++j) {
                LevelSavedData gl = g.levels[j], wl = w.levels[j];
                if (gl == null || gl.name != wl.name || gl.isOpen != wl.isOpen ||
                    gl.progress != wl.progress)
                    return Fail("pack " + i + " puzzle " + j + " differs");
            }
        }
        return 0;
    }

    static int Fail(string why) {
        Console.Error.WriteLine("mismatch: " + why);
        return 1;
    }

    static int Main(string[] args) {
        if (args.Length == 3 &&
            (args[0] == "write" || args[0] == "write-renamed" || args[0] == "write-sparse")) {
            var formatter = new BinaryFormatter();
            if (args[0] == "write-renamed") formatter.Binder = new RenamingBinder();
            if (args[0] == "write-sparse") formatter.TypeFormat = FormatterTypeStyle.TypesWhenNeeded;
            using (var stream = File.Create(args[2])) formatter.Serialize(stream, Build(args[1]));
            return 0;
        }
        if (args.Length == 3 && args[0] == "check") return Check(args[1], args[2]);
        Console.Error.WriteLine("usage: write|write-renamed|write-sparse|check DESC FILE");
        return 2;
    }
}
