// Kelvandrossa report template: the element summary.
// One row per element: when it is first and last needed, the days between, the days it works,
// its type, whether it shows on the board, whether its hold rule is on, and its notes.
object ElementSummary: TReport
  Title = 'Kelvandrossa - Element summary'
  PaperSize = Locale
  Orientation = Portrait
  Margins = (10 10 10 10)
  Font.Name = 'Arial'
  Font.Size = 9
  object Foot: TBand
    Kind = PageFooter
    Height = 6
    object FootRule: TLine
      Left = 0
      Top = 1
      Width = 190
      Height = 0
      Pen.Width = 0.2
      Pen.Color = clGray
    end
    object PrintedOn: TSysField
      Left = 0
      Top = 1.5
      Width = 63.33
      Height = 4
      Data = DateTime
      Caption = 'Printed '
      Font.Size = 6.5
      Font.Color = clGray
    end
    object PageNo: TSysField
      Left = 63.33
      Top = 1.5
      Width = 63.33
      Height = 4
      Data = PageOfPages
      Caption = 'Page '
      Font.Size = 6.5
      Font.Color = clGray
      Alignment = Center
    end
    object TemplateName: TSysField
      Left = 126.67
      Top = 1.5
      Width = 63.33
      Height = 4
      Data = FileName
      Font.Size = 6.5
      Font.Color = clGray
      Alignment = Right
    end
  end
  object Top: TBand
    Kind = Title
    Height = 36
    Stretch = True
    object Logo: TImage
      Left = 0
      Top = 0
      Width = 28
      Height = 22
    end
    object HeaderField: TField
      Left = 30
      Top = 0
      Width = 130
      Height = 8
      Font.Size = 14
      Font.Style = [Bold]
      WordWrap = True
      Stretch = True
    end
    object PictureField: TField
      Left = 30
      Top = 8
      Width = 130
      Height = 6
      Font.Size = 10
      Font.Style = [Bold]
      WordWrap = True
      Stretch = True
    end
    object CompanyField: TField
      Left = 30
      Top = 14
      Width = 130
      Height = 4.5
      Font.Size = 8
      WordWrap = True
      Stretch = True
    end
    object AddressField: TField
      Left = 30
      Top = 18.5
      Width = 130
      Height = 8
      Font.Size = 7
      WordWrap = True
      Stretch = True
    end
    object RefLab: TLabel
      Left = 0
      Top = 28
      Width = 17
      Height = 5
      Caption = 'Picture ref:'
      Font.Size = 8
      Font.Style = [Bold]
      Layout = Top
    end
    object RefField: TField
      Left = 17
      Top = 28
      Width = 46
      Height = 5
      Font.Size = 8
      Layout = Top
      WordWrap = True
      Stretch = True
    end
    object DirLab: TLabel
      Left = 64
      Top = 28
      Width = 15
      Height = 5
      Caption = 'Director:'
      Font.Size = 8
      Font.Style = [Bold]
      Layout = Top
    end
    object DirField: TField
      Left = 79
      Top = 28
      Width = 48
      Height = 5
      Font.Size = 8
      Layout = Top
      WordWrap = True
      Stretch = True
    end
    object ProdLab: TLabel
      Left = 128
      Top = 28
      Width = 15
      Height = 5
      Caption = 'Producer:'
      Font.Size = 8
      Font.Style = [Bold]
      Layout = Top
    end
    object ProdField: TField
      Left = 143
      Top = 28
      Width = 47
      Height = 5
      Font.Size = 8
      Layout = Top
      WordWrap = True
      Stretch = True
    end
    object TopRule: TLine
      Left = 0
      Top = 34
      Width = 190
      Height = 0
      Pen.Width = 0.5
    end
  end
  object Columns: TBand
    Kind = ColumnHeader
    Height = 8
    RepeatOnEveryPage = True
    object ColLab0: TLabel
      Left = 0
      Top = 2
      Width = 36
      Height = 6
      Caption = 'Element'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object ColLab1: TLabel
      Left = 36
      Top = 2
      Width = 27
      Height = 6
      Caption = 'Description'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object ColLab2: TLabel
      Left = 63
      Top = 2
      Width = 17
      Height = 6
      Caption = 'Type'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object ColLab3: TLabel
      Left = 80
      Top = 2
      Width = 17
      Height = 6
      Caption = 'First day'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object ColLab4: TLabel
      Left = 97
      Top = 2
      Width = 17
      Height = 6
      Caption = 'Last day'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object ColLab5: TLabel
      Left = 114
      Top = 2
      Width = 10
      Height = 6
      Caption = 'Days'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object ColLab6: TLabel
      Left = 124
      Top = 2
      Width = 10
      Height = 6
      Caption = 'Used'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object ColLab7: TLabel
      Left = 134
      Top = 2
      Width = 10
      Height = 6
      Caption = 'Board'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object ColLab8: TLabel
      Left = 144
      Top = 2
      Width = 10
      Height = 6
      Caption = 'Hold'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object ColLab9: TLabel
      Left = 154
      Top = 2
      Width = 36
      Height = 6
      Caption = 'Notes'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
  end
  object Elements: TBand
    Kind = Detail
    Height = 5
    Stretch = True
    KeepTogether = True
    object NameField: TField
      Left = 0
      Top = 0
      Width = 36
      Height = 5
      Font.Size = 7.5
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
      Font.Style = [Bold]
      WordWrap = True
    end
    object DescField: TField
      Left = 36
      Top = 0
      Width = 27
      Height = 5
      Font.Size = 7.5
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
      WordWrap = True
    end
    object TypeField: TField
      Left = 63
      Top = 0
      Width = 17
      Height = 5
      Font.Size = 7.5
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
      WordWrap = True
    end
    object FirstField: TField
      Left = 80
      Top = 0
      Width = 17
      Height = 5
      Font.Size = 7.5
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
      Alignment = Center
    end
    object LastField: TField
      Left = 97
      Top = 0
      Width = 17
      Height = 5
      Font.Size = 7.5
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
      Alignment = Center
    end
    object TotalField: TField
      Left = 114
      Top = 0
      Width = 10
      Height = 5
      Font.Size = 7.5
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
      Alignment = Center
    end
    object UsedField: TField
      Left = 124
      Top = 0
      Width = 10
      Height = 5
      Font.Size = 7.5
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
      Alignment = Center
    end
    object PBField: TField
      Left = 134
      Top = 0
      Width = 10
      Height = 5
      Font.Size = 7.5
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
      Alignment = Center
    end
    object HoldField: TField
      Left = 144
      Top = 0
      Width = 10
      Height = 5
      Font.Size = 7.5
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
      Alignment = Center
    end
    object NotesField: TField
      Left = 154
      Top = 0
      Width = 36
      Height = 5
      Font.Size = 7.5
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
      WordWrap = True
    end
  end
end
